#pragma once

#include "platform/pixmap.h"

namespace tessarin {

// Multiplies the colour channels of every pixel by its alpha (a / 255, rounded
// to the nearest), as engines that blend premultiplied colour expect. Pixmaps
// of a format without alpha are left as they are.
void PremultiplyAlpha(TPixmap& pixmap);

}  // namespace tessarin
