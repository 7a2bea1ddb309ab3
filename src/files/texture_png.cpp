#include "files/texture_png.h"

#include <algorithm>
#include <vector>

#include "platform/image_io.h"
#include "platform/png_encode_bands.h"
#include "support/ordered_parallel.h"

namespace tessarin {
namespace {

constexpr int kPngLevel = 5;
constexpr int kBandRows = 128;

PixelFormat TextureFormat(int loadedFormat) {
  return IsPixelFormatCode(loadedFormat) ? static_cast<PixelFormat>(loadedFormat) : PixelFormat::RGBA8888;
}

}  // namespace

TPixmap ComposeTexture(const TSheet& sheet, int width, int height) {
  // Not cleared here: each band clears its own rows just before filling them.
  TPixmap texture = TPixmap::ForOverwrite(width, height, TextureFormat(sheet.loadedFormat), 0);
  if (texture.Empty()) return texture;
  std::vector<RectPtr> placed;
  for (const auto& entry : sheet.rectList) {
    if (entry->img && entry->packed) placed.push_back(entry);
  }
  // Bands of rows are composed on all cores, each cleared and then given the
  // parts of the pictures that fall into it in sheet order, so that the
  // texture's memory is touched once, by the core that fills it.
  const size_t bands = static_cast<size_t>((height + kBandRows - 1) / kBandRows);
  const auto composeBand = [&](size_t band) {
    const int top = static_cast<int>(band) * kBandRows;
    TPixmap rows = texture.Window(0, top, width, kBandRows);
    rows.ClearPixels(0);
    for (const auto& entry : placed) {
      if (entry->y < top + rows.Height() && entry->y + entry->h > top) {
        rows.Paste(entry->img->Lock().Window(0, 0, entry->w, entry->h), entry->x, entry->y - top);
      }
    }
    return true;
  };
  ProduceInOrder(bands, composeBand, [](size_t, bool) { return true; });
  return texture;
}

std::optional<TEncodedPng> EncodeTexture(TPixmap texture) { return EncodePngInBands(texture, kPngLevel); }

}  // namespace tessarin
