#pragma once

#include <string>

#include "files/atlas_frames.h"

namespace tessarin {

// The pages and regions of a libGDX .atlas, in its older (xy, size, orig,
// offset) and newer (bounds, offsets) fields. A rotated region keeps its
// upright size and lies turned counter-clockwise, as TextureAtlas turns it
// back. Regions sharing a name with indexes form a set in index order; the
// lowest keeps the name, the others are named NAME_INDEX. Throws TFileError
// naming the region.
TAtlasDescriptor ReadLibGdxDescriptor(const std::string& text);

}  // namespace tessarin
