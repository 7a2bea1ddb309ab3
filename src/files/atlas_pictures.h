#pragma once

#include <string>
#include <vector>

#include "files/atlas_frames.h"
#include "pack/texture_size.h"
#include "platform/pixmap.h"

namespace tessarin {

// The page textures of the atlas whose descriptor is at descriptorPath, in
// order. Throws TFileError naming the first page that cannot be read.
std::vector<TPixmap> LoadAtlasPages(const TAtlasDescriptor& atlas, const std::string& descriptorPath);

// The sizes of the pages.
std::vector<TTextureSize> PageSizes(const std::vector<TPixmap>& pages);

// The frame's whole picture as its page holds it: turned back upright and put
// at its offset inside its source size, transparent around. The frame must lie
// inside the page (OutsideFaults).
TPixmap WholePicture(const TAtlasFrame& frame, const TPixmap& page);

// One frame's whole picture, named as in the atlas.
struct TAtlasPicture {
  std::string name;
  TPixmap pixels;
};

// Every frame of an atlas as a whole picture, in the descriptor's order, and its animations.
struct TAtlasPictures {
  std::vector<TAtlasPicture> pictures;
  std::vector<TAtlasSet> sets;
};

// Reads the atlas whose descriptor is at path with its pages. A descriptor
// that cannot be read, names a missing page, places a frame outside its page or
// an animation member that is no frame throws TFileError with the path and
// the frame: "Cannot read atlas PATH: frame \"walk\": ...".
TAtlasPictures ReadAtlasPictures(const std::string& path);

}  // namespace tessarin
