#pragma once

#include <string>

#include "files/atlas_frames.h"

namespace tessarin {

// The frames of a JSON hash or array atlas and its animations; the page is
// meta.image; meta.related_multi_packs names the further pages' descriptors. Unknown fields are ignored. Throws TFileError naming the frame
// for malformed JSON, nesting past 64 levels or a frame without its values.
TAtlasDescriptor ReadJsonAtlasDescriptor(const std::string& text);

}  // namespace tessarin
