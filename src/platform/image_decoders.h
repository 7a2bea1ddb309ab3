#pragma once

// Decoders behind LoadImage and ReadPngImage. Each returns the pixels exactly as
// the file holds them and whether they carry alpha; the caller applies the
// default image settings. For a file it cannot read, a decoder says why in
// words the user is shown after the file's path: "truncated PNG data".

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "platform/image_io.h"
#include "platform/pixmap.h"
#include "platform/png_chunks.h"
#include "support/failable.h"

namespace tessarin {

struct DecodedPicture {
  TPixmap pixels;         // RGBA8888, opaque when the file has no alpha
  bool hasAlpha = false;  // the file stores an alpha channel (or a transparent colour)
};

// "width x height", as the reasons name a picture's size.
std::string SizeText(int64_t width, int64_t height);

// Nothing for a width and height that a picture may have, else why not.
std::optional<TFailure> RefuseImageSize(int64_t width, int64_t height);

// Decodes the bytes of one PNG, signature through IEND.
TFailable<DecodedPicture> DecodePng(const PngFile& file);

// Decodes a whole JPEG file held in memory.
TFailable<DecodedPicture> DecodeJpeg(std::span<const uint8_t> file);

// Decodes a whole BMP file held in memory.
TFailable<DecodedPicture> DecodeBmp(std::span<const uint8_t> file);

}  // namespace tessarin
