#include <algorithm>

#include "platform/image_io.h"

namespace tessarin {
namespace {

// Sets alpha 0 on every pure black pixel and 255 on every other one.
void SetAlphaFromColour(TPixmap& rgba) {
  for (int y = 0; y < rgba.Height(); ++y) {
    uint8_t* pixel = rgba.Row(y);
    for (int x = 0; x < rgba.Width(); ++x, pixel += 4) {
      pixel[3] = (pixel[0] | pixel[1] | pixel[2]) == 0 ? 0 : 255;
    }
  }
}

// Gives the transparent pixel at (x, y) the truncated mean colour of its opaque
// neighbours. Pixels already given a colour stay transparent, so they never count.
void ColourFromNeighbours(TPixmap& rgba, int x, int y) {
  unsigned sum[3] = {0, 0, 0};
  unsigned count = 0;
  for (int ny = std::max(0, y - 1); ny <= std::min(rgba.Height() - 1, y + 1); ++ny) {
    const uint8_t* row = rgba.Row(ny);
    for (int nx = std::max(0, x - 1); nx <= std::min(rgba.Width() - 1, x + 1); ++nx) {
      const uint8_t* neighbour = row + nx * 4;
      if (neighbour[3] == 0) continue;  // black, or the centre itself
      for (int c = 0; c < 3; ++c) sum[c] += neighbour[c];
      ++count;
    }
  }
  if (count == 0) return;
  uint8_t* pixel = rgba.Row(y) + x * 4;
  for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(sum[c] / count);
}

}  // namespace

TPixmap MaskBlack(const TPixmap& opaque) {
  TPixmap rgba = opaque.Convert(PixelFormat::RGBA8888);
  MaskBlackInPlace(rgba);
  return rgba;
}

void MaskBlackInPlace(TPixmap& rgba) {
  SetAlphaFromColour(rgba);
  for (int y = 0; y < rgba.Height(); ++y) {
    const uint8_t* row = rgba.Row(y);
    for (int x = 0; x < rgba.Width(); ++x) {
      if (row[x * 4 + 3] == 0) ColourFromNeighbours(rgba, x, y);
    }
  }
}

}  // namespace tessarin
