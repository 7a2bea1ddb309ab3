#include "layout/prepared_picture.h"

#include <stb/stb_image_resize.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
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

// sRGB bytes as linear light, and linear light (in 4096 steps) back as bytes.
struct TLightTables {
  std::array<float, 256> linear{};
  std::array<uint8_t, 4096> srgb{};
  TLightTables() {
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      linear[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    for (int i = 0; i < 4096; ++i) {
      const double l = i / 4095.0;
      const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
      srgb[i] = static_cast<uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
    }
  }
};

// One destination pixel: the mean of the source pixels at (x0 or x1, y0 or
// y1), its colour weighted by alpha in linear light, as the filter weighs it.
void AveragePixel(const TPixmap& from, std::array<int, 2> xs, std::array<int, 2> ys, uint8_t* to) {
  static const TLightTables tables;
  float alpha = 0, colour[3] = {0, 0, 0};
  int count = 0;
  for (const int y : ys) {
    for (const int x : xs) {
      const uint8_t* pixel = from.Row(y) + 4 * static_cast<size_t>(x);
      const float weight = pixel[3];
      for (int c = 0; c < 3; ++c) colour[c] += weight * tables.linear[pixel[c]];
      alpha += weight;
      ++count;
    }
  }
  for (int c = 0; c < 3; ++c) to[c] = alpha > 0 ? tables.srgb[std::lround(colour[c] / alpha * 4095)] : 0;
  to[3] = static_cast<uint8_t>(std::lround(alpha / static_cast<float>(count)));
}

// The picture halved along each side that is to be: each pixel the mean of
// the up to four it replaces. Reads every pixel once, with no filter window.
TPixmap BoxHalved(const TPixmap& rgba, int w, int h) {
  TPixmap halved(w, h, PixelFormat::RGBA8888);
  const bool acrossX = w != rgba.Width(), acrossY = h != rgba.Height();
  for (int y = 0; y < h; ++y) {
    const int y0 = acrossY ? 2 * y : y, y1 = acrossY ? std::min(y0 + 1, rgba.Height() - 1) : y0;
    uint8_t* out = halved.Row(y);
    for (int x = 0; x < w; ++x) {
      const int x0 = acrossX ? 2 * x : x, x1 = acrossX ? std::min(x0 + 1, rgba.Width() - 1) : x0;
      AveragePixel(rgba, {x0, x1}, {y0, y1}, out + 4 * static_cast<size_t>(x));
    }
  }
  return halved;
}

// Resampled in sRGB with the colour weighted by alpha, so that neither dark
// fringes at transparent edges nor darkened mid-tones appear.
TPixmap Resampled(const TPixmap& picture, int w, int h) {
  TPixmap rgba = picture.Format() == PixelFormat::RGBA8888 ? picture : picture.Convert(PixelFormat::RGBA8888);
  while (HalvedToward(rgba.Width(), w) != rgba.Width() || HalvedToward(rgba.Height(), h) != rgba.Height()) {
    rgba = BoxHalved(rgba, HalvedToward(rgba.Width(), w), HalvedToward(rgba.Height(), h));
  }
  return ResizedRgba(rgba, w, h);
}

// The byte of a pixel that holds its alpha; -1 for formats without alpha.
int AlphaByte(PixelFormat format) {
  if (format == PixelFormat::Alpha8) return 0;
  return HasColourAndAlpha(format) ? 3 : -1;
}

// The first and one past the last column of row y whose alpha is above
// threshold; an empty span when none is.
std::pair<int, int> RowSpan(const TPixmap& picture, int y, int alpha, int threshold) {
  const int bytes = BytesPerPixel(picture.Format());
  const uint8_t* row = picture.Row(y) + alpha;
  int first = 0, end = picture.Width();
  while (first < end && row[first * bytes] <= threshold) ++first;
  while (end > first && row[(end - 1) * bytes] <= threshold) --end;
  return {first, end};
}

// The bounding box of the pixels with alpha above threshold; nothing when none has.
std::optional<TPictureBox> VisibleBox(const TPixmap& picture, int threshold) {
  const int alpha = AlphaByte(picture.Format());
  if (alpha < 0) return TPictureBox{0, 0, picture.Width(), picture.Height()};
  int left = picture.Width(), right = 0, top = -1, bottom = -1;
  for (int y = 0; y < picture.Height(); ++y) {
    const auto [first, end] = RowSpan(picture, y, alpha, threshold);
    if (first == end) continue;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, end);
  }
  if (top < 0) return std::nullopt;
  return TPictureBox{left, top, right - left, bottom - top + 1};
}

TPictureBox Widened(const TPictureBox& box, int margin) {
  return {box.x - margin, box.y - margin, box.w + 2 * margin, box.h + 2 * margin};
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

TPreparedPicture PreparePicture(const TRect& entry, double scale, const TTrimRule& rule) {
  TPreparedPicture prepared;
  prepared.sourceW = ScaledSide(entry.w, scale);
  prepared.sourceH = ScaledSide(entry.h, scale);
  prepared.advance = entry.charW == 0 ? 0 : ScaledSide(entry.charW, scale);
  TPixmap picture;
  if (entry.img) {
    picture = entry.img->Lock().Window(0, 0, entry.w, entry.h);
    if (scale != 1.0) picture = Resampled(picture, prepared.sourceW, prepared.sourceH);
  }
  TPictureBox box{0, 0, prepared.sourceW, prepared.sourceH};
  if (rule.trim) {
    const auto visible = entry.img ? VisibleBox(picture, rule.alphaThreshold) : std::nullopt;
    prepared.blank = entry.img && !visible;
    box = visible ? Widened(*visible, rule.margin) : TPictureBox{};
  }
  prepared.whole = picture;
  CutTo(prepared, box);
  return prepared;
}

void CutTo(TPreparedPicture& prepared, const TPictureBox& box) {
  const int left = std::max(box.x, 0), top = std::max(box.y, 0);
  prepared.offsetX = left;
  prepared.offsetY = top;
  prepared.w = std::min(box.x + box.w, prepared.sourceW) - left;
  prepared.h = std::min(box.y + box.h, prepared.sourceH) - top;
  if (!prepared.whole.Empty()) prepared.pixels = prepared.whole.Window(left, top, prepared.w, prepared.h);
}

}  // namespace tessarin
