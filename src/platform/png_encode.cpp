#include <algorithm>
#include <fstream>
#include <ostream>

#include "platform/image_io.h"
#include "platform/png_support.h"

namespace tessarin {
namespace {

int PngColourType(PixelFormat format) {
  switch (format) {
    case PixelFormat::Grey8: return PNG_COLOR_TYPE_GRAY;
    case PixelFormat::BGR888:
    case PixelFormat::RGB888: return PNG_COLOR_TYPE_RGB;
    default: return PNG_COLOR_TYPE_RGB_ALPHA;
  }
}

bool IsBlueFirst(PixelFormat format) { return format == PixelFormat::BGR888 || format == PixelFormat::BGRA8888; }

// Stream operations for libpng's callbacks: no stream exception may pass into libpng's C frames.
bool WriteBytes(std::ostream& out, png_const_bytep data, size_t length) noexcept {
  try {
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
    return !out.fail();
  } catch (...) {
    return false;
  }
}

void WriteToStream(png_structp png, png_bytep data, size_t length) {
  if (!WriteBytes(*static_cast<std::ostream*>(png_get_io_ptr(png)), data, length)) png_error(png, "write failed");
}

bool FlushBytes(std::ostream& out) noexcept {
  try {
    return !out.flush().fail();
  } catch (...) {
    return false;
  }
}

void FlushStream(png_structp png) {
  if (!FlushBytes(*static_cast<std::ostream*>(png_get_io_ptr(png)))) png_error(png, "flush failed");
}

// Writes the whole PNG of pixels, whose format is grey, 24-bit or 32-bit. May leave by longjmp.
void WriteAll(png_structp png, png_infop info, std::ostream* out, const TPixmap& pixels, int level, png_bytepp rows) {
  png_set_write_fn(png, out, WriteToStream, FlushStream);
  png_set_compression_level(png, std::clamp(level, 0, 9));
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.Width()), static_cast<png_uint_32>(pixels.Height()), 8,
               PngColourType(pixels.Format()), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (IsBlueFirst(pixels.Format())) png_set_bgr(png);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
}

}  // namespace

bool WritePng(const TPixmap& pixmap, std::ostream& out, int level) {
  if (pixmap.Empty()) return false;
  const TPixmap pixels = pixmap.Format() == PixelFormat::Alpha8 ? pixmap.Convert(PixelFormat::RGBA8888) : pixmap;
  std::vector<png_bytep> rows = PngRowPointers(pixels);
  PngWriteHandle handle;
  if (!handle.Valid()) return false;
  const bool written = RunPngStep(handle.png, [&] {
    WriteAll(handle.png, handle.info, &out, pixels, level, rows.data());
    return true;
  });
  return written && !out.fail();
}

bool WritePng(const TPixmap& pixmap, const std::string& path, int level) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  if (!WritePng(pixmap, out, level)) return false;
  out.close();
  return !out.fail();
}

}  // namespace tessarin
