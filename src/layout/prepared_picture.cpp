#include "layout/prepared_picture.h"

#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/image_io.h"

namespace tessarin {
namespace {

// The steepest reduction along a side that is resampled in one go.
constexpr int kSteepestReduction = 16;

TPixmap ResizedRgba(const TPixmap& rgba, int w, int h) {
  TPixmap scaled(w, h, PixelFormat::RGBA8888);
  stbir_resize_uint8_srgb(rgba.Row(0), rgba.Width(), rgba.Height(), rgba.Pitch(), scaled.Row(0), w, h,
                          scaled.Pitch(), 4, 3, 0);
  return scaled;
}

// The filter reads ever more source pixels for each pixel it makes as the
// reduction grows, so a picture shrunk to a few pixels would cost minutes;
// a reduction steeper than kSteepestReduction is first taken in halvings,
// each reading the picture once, which leaves ordinary factors as they were.
int HalvedToward(int side, int target) { return side > kSteepestReduction * target ? (side + 1) / 2 : side; }

// Resampled in sRGB with the colour weighted by alpha, so that neither dark
// fringes at transparent edges nor darkened mid-tones appear.
TPixmap Resampled(const TPixmap& picture, int w, int h) {
  TPixmap rgba = picture.Format() == PixelFormat::RGBA8888 ? picture : picture.Convert(PixelFormat::RGBA8888);
  while (HalvedToward(rgba.Width(), w) != rgba.Width() || HalvedToward(rgba.Height(), h) != rgba.Height()) {
    rgba = ResizedRgba(rgba, HalvedToward(rgba.Width(), w), HalvedToward(rgba.Height(), h));
  }
  return ResizedRgba(rgba, w, h);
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
  if (scale == 1.0) return side;
  const double scaled = std::min(side * scale, double{kMaxImageSide} + 1);
  return std::max(1, static_cast<int>(std::lround(scaled)));
}

bool PassesPictureLimit(int w, int h) { return w > kMaxImageSide || h > kMaxImageSide; }

TPreparedPicture LeftOutPicture(const TRect& entry, double scale) {
  TPreparedPicture prepared;
  prepared.sourceW = prepared.w = ScaledSide(entry.w, scale);
  prepared.sourceH = prepared.h = ScaledSide(entry.h, scale);
  prepared.advance = entry.charW == 0 ? 0 : ScaledSide(entry.charW, scale);
  prepared.leftOut = true;
  return prepared;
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
