#pragma once

// Decoders behind LoadImage and ReadPngImage. Each returns the pixels exactly as
// the file holds them and whether they carry alpha; the caller applies the
// default image settings. Every decoder returns nullopt for a file it cannot read.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>

#include "platform/image_io.h"
#include "platform/pixmap.h"
#include "platform/png_chunks.h"

namespace tessarin {

struct DecodedPicture {
  TPixmap pixels;         // RGBA8888, opaque when the file has no alpha
  bool hasAlpha = false;  // the file stores an alpha channel (or a transparent colour)
};

// True for a width and height that a picture may have.
constexpr bool IsAcceptedImageSize(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Decodes the bytes of one PNG, signature through IEND.
std::optional<DecodedPicture> DecodePng(const PngFile& file);

// Decodes a whole JPEG file held in memory.
std::optional<DecodedPicture> DecodeJpeg(std::span<const uint8_t> file);

// Decodes a whole BMP file held in memory.
std::optional<DecodedPicture> DecodeBmp(std::span<const uint8_t> file);

}  // namespace tessarin
