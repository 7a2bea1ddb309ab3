#pragma once

#include "layout/atlas_options.h"
#include "platform/pixmap.h"

namespace tessarin {

// A new pixmap of the pixels turned a quarter the given way (height x width):
// clockwise, the top row becomes the right column; counter-clockwise, the left column.
TPixmap Turned(const TPixmap& pixels, TTurn turn);

}  // namespace tessarin
