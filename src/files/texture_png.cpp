#include "files/texture_png.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/image_io.h"
#include "platform/png_encode_bands.h"
#include "platform/png_encode_parts.h"
#include "platform/premultiply.h"

namespace tessarin {
namespace {

constexpr int kPngLevel = 5;

int64_t MicrosSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

// Repeats the picture's outer rows and columns extrude times around it within
// the band of rows [top, top + rows.Height()) of the page.
void ExtrudeInto(TPixmap& rows, int top, const TPagePicture& picture, int extrude) {
  const TPixmap& pixels = picture.pixels;
  const int first = std::max(picture.y - extrude, top), end = std::min(picture.y + pixels.Height() + extrude, top + rows.Height());
  const int bytes = BytesPerPixel(rows.Format());
  for (int y = first; y < end; ++y) {
    const int from = std::clamp(y - picture.y, 0, pixels.Height() - 1);
    if (from != y - picture.y) rows.Paste(pixels.Window(0, from, pixels.Width(), 1), picture.x, y - top);
    uint8_t* row = rows.Row(y - top);
    const int left = picture.x, right = picture.x + pixels.Width() - 1;
    for (int k = 1; k <= extrude; ++k) {
      if (left - k >= 0 && left < rows.Width()) std::memcpy(row + (left - k) * bytes, row + left * bytes, bytes);
      if (right + k < rows.Width() && right >= 0) std::memcpy(row + (right + k) * bytes, row + right * bytes, bytes);
    }
  }
}

}  // namespace

PixelFormat TextureFormat(const TSheet& sheet) {
  return IsPixelFormatCode(sheet.loadedFormat) ? static_cast<PixelFormat>(sheet.loadedFormat) : PixelFormat::RGBA8888;
}

// Clears the rows of the page from top down and copies into them, in order,
// what of the pictures falls there.
void ComposeRows(const TAtlasPage& page, int extrude, int top, TPixmap& rows) {
  rows.ClearPixels(0);
  for (const auto& picture : page.pictures) {
    const int y = picture.y, h = picture.pixels.Height();
    if (y - extrude >= top + rows.Height() || y + h + extrude <= top) continue;
    rows.Paste(picture.pixels, picture.x, y - top);
    if (extrude > 0) ExtrudeInto(rows, top, picture, extrude);
  }
}

TPixmap ComposePage(const TAtlasPage& page, int extrude, PixelFormat format) {
  // Not cleared here: ComposeRows clears the rows it fills.
  TPixmap texture = TPixmap::ForOverwrite(page.size.width, page.size.height, format, 0);
  if (!texture.Empty()) ComposeRows(page, extrude, 0, texture);
  return texture;
}

TPixmap ComposeTexture(const TSheet& sheet, int width, int height) {
  return ComposePage(SheetLayout(sheet, {width, height}).pages.front(), 0, TextureFormat(sheet));
}

TRowSource PageRows(const TAtlasPage& page, int extrude, PixelFormat format, bool premultiply, PixelFormat rowFormat,
                    std::atomic<int64_t>* composeMicros) {
  const int width = page.size.width;
  const auto composeRows = [=, &page](int first, int end) {
    const auto start = std::chrono::steady_clock::now();
    // Each encoding thread draws into its own rows, kept from band to band:
    // fresh memory costs a page fault per 4 KB on first touch.
    thread_local TPixmap scratch;
    if (scratch.Width() != width || scratch.Height() < end - first || scratch.Format() != format) {
      scratch = TPixmap::ForOverwrite(width, end - first + 1, format, 0);  // room for the next band's row above
    }
    TPixmap rows = scratch.Window(0, 0, width, end - first);
    ComposeRows(page, extrude, first, rows);
    if (premultiply) PremultiplyAlpha(rows);
    if (format != rowFormat) rows = rows.Convert(rowFormat);
    if (composeMicros) *composeMicros += MicrosSince(start);
    return rows;
  };
  return TRowSource{width, page.size.height, rowFormat, composeRows};
}

std::optional<TEncodedPng> EncodePage(const TAtlasPage& page, int extrude, PixelFormat format, bool premultiply,
                                      TPngBandMemory* memory, std::atomic<int64_t>* composeMicros) {
  std::optional<TEncodedPng> png = EncodePngInBands(
      PageRows(page, extrude, format, premultiply, PngPixelFormat(format), composeMicros), kPngLevel, memory);
  if (png) png->SetSoftware(kTextureSoftware);
  return png;
}

}  // namespace tessarin
