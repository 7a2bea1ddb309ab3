#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/image.h"

namespace tessarin {

// The largest width or height of a picture that is read or made.
inline constexpr int kMaxImageSide = 16384;

// Loads a PNG, JPEG or BMP file with the default image settings: pictures
// without alpha are held as 32-bit RGBA with their pure black pixels made
// transparent (see MaskBlack). Null when the file cannot be read as a picture.
ImagePtr LoadImage(const std::string& path);

// The same for a whole stream of PNG, JPEG or BMP bytes.
ImagePtr LoadImage(std::istream& in);

// Reads one PNG that starts at the stream's position and leaves the stream just
// after its IEND chunk, so the bytes after it can be read next. Default image
// settings as LoadImage. Null on any error (the stream position is then unspecified).
ImagePtr ReadPngImage(std::istream& in);

// Writes a pixmap as an 8-bit PNG in the colour type that fits its format (grey,
// RGB or RGBA; the alpha format is written as RGBA) at a zlib level clamped to 0..9.
// False when anything could not be written.
bool WritePng(const TPixmap& pixmap, std::ostream& out, int level);
bool WritePng(const TPixmap& pixmap, const std::string& path, int level);

// The default for pictures without alpha: a 32-bit RGBA copy in which each pure
// black pixel is transparent with the truncated mean colour of its non-black
// neighbours (of up to eight; black when none) and every other pixel is opaque.
TPixmap MaskBlack(const TPixmap& opaque);

}  // namespace tessarin
