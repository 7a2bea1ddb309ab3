#pragma once

#include <QImage>

#include "platform/pixmap.h"

namespace tessarin {

// The pixmap as a QImage for drawing. The image reads the pixmap's own bytes
// without copying them, so it is valid only while the pixmap's pixels live and
// must not be written to; the 8-bit alpha format, which Qt would show as black,
// is the one that is converted into a copy (white with the pixmap's alpha).
QImage PixmapImage(const TPixmap& pixmap);

}  // namespace tessarin
