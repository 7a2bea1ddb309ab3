#pragma once

#include <string>

#include "files/atlas_frames.h"

namespace tessarin {

// The SubTextures of a Sparrow TextureAtlas; its page is imagePath. A rotated
// SubTexture's width and height are those of its area, its picture lying
// turned clockwise, as Starling reads it. Throws TFileError naming the frame.
TAtlasDescriptor ReadSparrowDescriptor(const std::string& text);

}  // namespace tessarin
