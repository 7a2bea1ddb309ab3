#include "platform/pixmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include <sys/mman.h>

#include "platform/byte_arena.h"
#include "platform/pixel_formats.h"

namespace tessarin {

int BytesPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::Grey8:
    case PixelFormat::Alpha8: return 1;
    case PixelFormat::BGR888:
    case PixelFormat::RGB888: return 3;
    case PixelFormat::BGRA8888:
    case PixelFormat::RGBA8888: return 4;
  }
  return 4;
}

bool HasColourAndAlpha(PixelFormat format) {
  return format == PixelFormat::BGRA8888 || format == PixelFormat::RGBA8888;
}

bool IsPixelFormatCode(int code) { return code >= 1 && code <= 6; }

TPixmap::TPixmap(int width, int height, PixelFormat format) : TPixmap(WithSpareBytes(width, height, format, 0)) {}

TPixmap TPixmap::WithSpareBytes(int width, int height, PixelFormat format, size_t spare) {
  return Allocate(width, height, format, spare, true);
}

TPixmap TPixmap::ForOverwrite(int width, int height, PixelFormat format, size_t spare) {
  return Allocate(width, height, format, spare, false);
}

namespace {

// Large buffers to be overwritten whole (a texture) are aligned to and ask for
// transparent huge pages: on virtual machines each first touch of a 4 KB page
// can cost tens of microseconds, which made the faults of a 4096 x 4096
// texture cost more than copying its pixels. Elsewhere the advice is ignored.
constexpr size_t kHugePage = size_t{2} << 20;

void* AllocateForOverwrite(size_t bytes) {
  if (bytes < kHugePage) return std::malloc(bytes);
  const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* memory = std::aligned_alloc(kHugePage, rounded);
#ifdef MADV_HUGEPAGE
  if (memory) madvise(memory, rounded, MADV_HUGEPAGE);
#endif
  return memory;
}

// calloc and malloc rather than make_shared: the array forms of make_shared
// construct and destroy each byte in a loop, which unoptimised and instrumented
// builds run byte by byte (most of a second for a large picture), and calloc
// takes fresh pages from the system already zeroed instead of writing them.
std::shared_ptr<uint8_t[]> AllocateBytes(size_t bytes, bool zeroed) {
  if (TByteArena* arena = TByteArena::Current()) return arena->Take(bytes);
  std::unique_ptr<uint8_t[], void (*)(void*)> owned(
      static_cast<uint8_t*>(zeroed ? std::calloc(bytes, 1) : AllocateForOverwrite(bytes)), std::free);
  if (!owned) throw std::bad_alloc();
  return std::shared_ptr<uint8_t[]>(std::move(owned));
}

}  // namespace

TPixmap TPixmap::Allocate(int width, int height, PixelFormat format, size_t spare, bool zeroed) {
  TPixmap pixmap;
  pixmap.format_ = format;
  if (width < 1 || height < 1) return pixmap;
  pixmap.width_ = width;
  pixmap.height_ = height;
  pixmap.pitch_ = width * BytesPerPixel(format);
  pixmap.spare_ = spare;
  const size_t bytes = static_cast<size_t>(pixmap.pitch_) * static_cast<size_t>(height) + spare;
  pixmap.storage_ = AllocateBytes(bytes, zeroed);
  pixmap.first_ = pixmap.storage_.get();
  return pixmap;
}

uint32_t TPixmap::ReadPixel(int x, int y) const {
  const uint8_t* p = Row(y) + x * BytesPerPixel(format_);
  return WithFormat(format_, [p]<PixelFormat F>(FormatTag<F>) { return ReadAs<F>(p); });
}

void TPixmap::WritePixel(int x, int y, uint32_t argb) {
  uint8_t* p = Row(y) + x * BytesPerPixel(format_);
  WithFormat(format_, [p, argb]<PixelFormat F>(FormatTag<F>) { WriteAs<F>(p, argb); });
}

void TPixmap::ClearPixels(uint32_t argb) {
  if (Empty()) return;
  WritePixel(0, 0, argb);
  const int bpp = BytesPerPixel(format_);
  uint8_t* row0 = Row(0);
  for (int x = 1; x < width_; ++x) std::memcpy(row0 + x * bpp, row0, bpp);
  for (int y = 1; y < height_; ++y) std::memcpy(Row(y), row0, static_cast<size_t>(width_) * bpp);
}

TPixmap TPixmap::Window(int x, int y, int w, int h) const {
  const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  const int x1 = std::clamp(x + std::max(0, w), 0, width_), y1 = std::clamp(y + std::max(0, h), 0, height_);
  TPixmap view;
  view.format_ = format_;
  if (x1 <= x0 || y1 <= y0) return view;
  view.storage_ = storage_;
  view.pitch_ = pitch_;
  view.width_ = x1 - x0;
  view.height_ = y1 - y0;
  view.first_ = first_ + static_cast<ptrdiff_t>(y0) * pitch_ + x0 * BytesPerPixel(format_);
  return view;
}

void TPixmap::Paste(const TPixmap& src, int x, int y) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + src.Width()), y1 = std::min(height_, y + src.Height());
  if (x1 <= x0 || y1 <= y0) return;
  if (src.Format() == format_) {
    const int bpp = BytesPerPixel(format_);
    // src may be a view of these very pixels: when its rows lie before the
    // destination rows, copy from the bottom up so no row is overwritten before it is read.
    const bool bottomUp = std::less<const uint8_t*>()(src.Row(y0 - y), Row(y0));
    for (int i = 0; i < y1 - y0; ++i) {
      const int row = bottomUp ? y1 - 1 - i : y0 + i;
      std::memmove(Row(row) + x0 * bpp, src.Row(row - y) + (x0 - x) * bpp, static_cast<size_t>(x1 - x0) * bpp);
    }
    return;
  }
  const int srcBpp = BytesPerPixel(src.Format()), bpp = BytesPerPixel(format_);
  for (int row = y0; row < y1; ++row) {
    ConvertRow(src.Row(row - y) + (x0 - x) * srcBpp, src.Format(), Row(row) + x0 * bpp, format_, x1 - x0);
  }
}

TPixmap TPixmap::Convert(PixelFormat format) const {
  TPixmap result(width_, height_, format);
  result.Paste(*this, 0, 0);
  return result;
}

TPixmap TPixmap::Clone() const { return Convert(format_); }

}  // namespace tessarin
