#pragma once

#include "platform/pixmap.h"

namespace tessarin {

// Which way a picture is turned a quarter.
enum class TTurn { Clockwise, CounterClockwise };

// A new pixmap of the pixels turned a quarter the given way (height x width):
// clockwise, the top row becomes the right column; counter-clockwise, the left column.
TPixmap Turned(const TPixmap& pixels, TTurn turn);

}  // namespace tessarin
