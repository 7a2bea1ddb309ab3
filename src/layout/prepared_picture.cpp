#include "layout/prepared_picture.h"

#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessarin {
namespace {

// Resampled in sRGB with the colour weighted by alpha, so that neither dark
// fringes at transparent edges nor darkened mid-tones appear.
TPixmap Resampled(const TPixmap& picture, int w, int h) {
  const TPixmap rgba = picture.Format() == PixelFormat::RGBA8888 ? picture : picture.Convert(PixelFormat::RGBA8888);
  TPixmap scaled(w, h, PixelFormat::RGBA8888);
  stbir_resize_uint8_srgb(rgba.Row(0), rgba.Width(), rgba.Height(), rgba.Pitch(), scaled.Row(0), w, h,
                          scaled.Pitch(), 4, 3, 0);
  return scaled;
}

// The byte of a pixel that holds its alpha; -1 for formats without alpha.
int AlphaByte(PixelFormat format) {
  if (format == PixelFormat::Alpha8) return 0;
  return HasColourAndAlpha(format) ? 3 : -1;
}

struct TBox {
  int x = 0, y = 0, w = 1, h = 1;
};

// The first and one past the last column of row y whose alpha is above 0;
// an empty span when none is.
std::pair<int, int> RowSpan(const TPixmap& picture, int y, int alpha) {
  const int bytes = BytesPerPixel(picture.Format());
  const uint8_t* row = picture.Row(y) + alpha;
  int first = 0, end = picture.Width();
  while (first < end && row[first * bytes] == 0) ++first;
  while (end > first && row[(end - 1) * bytes] == 0) --end;
  return {first, end};
}

// The bounding box of the pixels with alpha above 0; the top-left pixel when none has.
TBox OpaqueBox(const TPixmap& picture) {
  const int alpha = AlphaByte(picture.Format());
  if (alpha < 0) return {0, 0, picture.Width(), picture.Height()};
  int left = picture.Width(), right = 0, top = -1, bottom = -1;
  for (int y = 0; y < picture.Height(); ++y) {
    const auto [first, end] = RowSpan(picture, y, alpha);
    if (first == end) continue;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, end);
  }
  if (top < 0) return {};
  return {left, top, right - left, bottom - top + 1};
}

}  // namespace

int ScaledSide(int side, double scale) {
  return scale == 1.0 ? side : std::max(1, static_cast<int>(std::lround(side * scale)));
}

TPreparedPicture PreparePicture(const TRect& entry, double scale, bool trim) {
  TPreparedPicture prepared;
  prepared.sourceW = ScaledSide(entry.w, scale);
  prepared.sourceH = ScaledSide(entry.h, scale);
  prepared.advance = entry.charW == 0 ? 0 : ScaledSide(entry.charW, scale);
  TPixmap picture;
  if (entry.img) {
    picture = entry.img->Lock().Window(0, 0, entry.w, entry.h);
    if (scale != 1.0) picture = Resampled(picture, prepared.sourceW, prepared.sourceH);
  }
  TBox box{0, 0, prepared.sourceW, prepared.sourceH};
  if (trim) box = entry.img ? OpaqueBox(picture) : TBox{};
  prepared.offsetX = box.x;
  prepared.offsetY = box.y;
  prepared.w = box.w;
  prepared.h = box.h;
  if (entry.img) prepared.pixels = picture.Window(box.x, box.y, box.w, box.h);
  return prepared;
}

}  // namespace tessarin
