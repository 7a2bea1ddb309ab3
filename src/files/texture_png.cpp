#include "files/texture_png.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/image_io.h"
#include "platform/png_encode_bands.h"
#include "support/ordered_parallel.h"

namespace tessarin {
namespace {

constexpr int kPngLevel = 5;
constexpr int kBandRows = 128;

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

TPixmap ComposePage(const TAtlasPage& page, int extrude, PixelFormat format) {
  const int width = page.size.width, height = page.size.height;
  // Not cleared here: each band clears its own rows just before filling them.
  TPixmap texture = TPixmap::ForOverwrite(width, height, format, 0);
  if (texture.Empty()) return texture;
  // Bands of rows are composed on all cores, each cleared and then given the
  // parts of the pictures that fall into it in order, so that the texture's
  // memory is touched once, by the core that fills it.
  const size_t bands = static_cast<size_t>((height + kBandRows - 1) / kBandRows);
  const auto composeBand = [&](size_t band) {
    const int top = static_cast<int>(band) * kBandRows;
    TPixmap rows = texture.Window(0, top, width, kBandRows);
    rows.ClearPixels(0);
    for (const auto& picture : page.pictures) {
      const int y = picture.y, h = picture.pixels.Height();
      if (y - extrude >= top + rows.Height() || y + h + extrude <= top) continue;
      rows.Paste(picture.pixels, picture.x, y - top);
      if (extrude > 0) ExtrudeInto(rows, top, picture, extrude);
    }
    return true;
  };
  ProduceInOrder(bands, composeBand, [](size_t, bool) { return true; });
  return texture;
}

TPixmap ComposeTexture(const TSheet& sheet, int width, int height) {
  return ComposePage(SheetLayout(sheet, {width, height}).pages.front(), 0, TextureFormat(sheet));
}

std::optional<TEncodedPng> EncodeTexture(TPixmap texture, TPngBandMemory* memory) {
  return EncodePngInBands(texture, kPngLevel, memory);
}

}  // namespace tessarin
