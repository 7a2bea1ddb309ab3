#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tessarin {

// Pixel format codes of pixmaps and images, 8 bits a channel in each.
enum class PixelFormat : int {
  Grey8 = 1,
  Alpha8 = 2,
  BGR888 = 3,
  RGB888 = 4,
  BGRA8888 = 5,
  RGBA8888 = 6,
};

// Bytes one pixel takes in a format.
int BytesPerPixel(PixelFormat format);
// True for the two 32-bit formats, the only ones with an alpha channel next to colour.
bool HasColourAndAlpha(PixelFormat format);
// True when the code names one of the six formats.
bool IsPixelFormatCode(int code);

// A pixel as one 32-bit value: alpha in bits 24..31, then red, green, blue.
constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}
constexpr uint32_t AlphaOf(uint32_t argb) { return argb >> 24; }
constexpr uint32_t RedOf(uint32_t argb) { return (argb >> 16) & 0xFF; }
constexpr uint32_t GreenOf(uint32_t argb) { return (argb >> 8) & 0xFF; }
constexpr uint32_t BlueOf(uint32_t argb) { return argb & 0xFF; }

// A rectangle of pixels in one format. A TPixmap is a handle: copies of it, and
// the region views made from it, share the same pixels. Clone() copies pixels.
class TPixmap {
 public:
  TPixmap() = default;
  // A new pixmap of width x height with every byte 0; sizes below 1 make an empty one.
  TPixmap(int width, int height, PixelFormat format);

  // The same, with spare zero bytes after the last row that belong to this
  // pixmap alone, so that a codec can turn the rows into its own layout in place.
  static TPixmap WithSpareBytes(int width, int height, PixelFormat format, size_t spare);
  // WithSpareBytes without clearing anything: the bytes are undefined until
  // written, for a caller that writes every one itself and so touches the
  // memory once, where it fills it.
  static TPixmap ForOverwrite(int width, int height, PixelFormat format, size_t spare);
  // The spare bytes after the last row; 0 for every pixmap but one made by WithSpareBytes.
  size_t SpareBytes() const { return spare_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  // Bytes from the start of one row to the start of the next.
  int Pitch() const { return pitch_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  uint8_t* Row(int y) { return first_ + static_cast<ptrdiff_t>(y) * pitch_; }
  const uint8_t* Row(int y) const { return first_ + static_cast<ptrdiff_t>(y) * pitch_; }

  // Pixel (x, y) as ARGB; formats without alpha read alpha 255, the alpha format
  // reads white with its alpha, grey reads grey in all three colours. The point must lie inside.
  uint32_t ReadPixel(int x, int y) const;
  // Writes an ARGB pixel at (x, y), converting it to the stored format (alpha is
  // dropped in formats without it; grey takes the truncated mean of the colours).
  void WritePixel(int x, int y, uint32_t argb);

  // Sets every pixel to the ARGB value.
  void ClearPixels(uint32_t argb);

  // A view of the region (x, y, w, h), clipped to the pixmap, that shares its pixels.
  TPixmap Window(int x, int y, int w, int h) const;

  // Copies src with its top-left corner at (x, y), converting every pixel; parts
  // outside this pixmap are left out. No blending: alpha is copied as it is.
  void Paste(const TPixmap& src, int x, int y);

  // A new pixmap with the same pixels in another format.
  TPixmap Convert(PixelFormat format) const;

  // A new pixmap with a copy of the pixels, sharing nothing.
  TPixmap Clone() const;

 private:
  static TPixmap Allocate(int width, int height, PixelFormat format, size_t spare, bool zeroed);

  std::shared_ptr<uint8_t[]> storage_;
  uint8_t* first_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int pitch_ = 0;
  size_t spare_ = 0;
  PixelFormat format_ = PixelFormat::RGBA8888;
};

}  // namespace tessarin
