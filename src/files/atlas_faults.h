#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/atlas_frames.h"
#include "pack/texture_size.h"
#include "platform/pixmap.h"

namespace tessarin {

// Frames whose area reaches past their page (or that name no page), one line
// each: frame "a" lies outside its page: 60, 0, 8 x 8 on a 64 x 64 page.
std::vector<std::string> OutsideFaults(const TAtlasDescriptor& atlas, const std::vector<TTextureSize>& pages);

// Frames whose areas overlap on one page; frames sharing exactly one area
// (aliases of one picture) are none. One line each: frames "a" and "b" overlap.
std::vector<std::string> OverlapFaults(const TAtlasDescriptor& atlas);

// Animation members that name no frame: set "walk" names a missing frame "walk3".
std::vector<std::string> SetFaults(const TAtlasDescriptor& atlas);

// How the whole picture drawn from an atlas differs from the source picture of
// its name, or nothing when they are equal. Pixels transparent in both are
// equal whatever their colour, which trimming and texture writers drop.
std::optional<std::string> PictureFault(const std::string& name, const TPixmap& drawn, const TPixmap& source);

}  // namespace tessarin
