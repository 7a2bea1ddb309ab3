#include "layout/size_candidates.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>

#include "platform/image_io.h"

namespace tessarin {
namespace {

int PowerOfTwoAtMost(int n) {
  int power = 1;
  while (power <= n / 2) power *= 2;
  return power;
}

bool PowersOfTwo(TSizeRule rule) { return rule == TSizeRule::PowerOfTwo || rule == TSizeRule::Square; }

// Whether a page of the size could hold the items: each within its inner
// area (as it is, or turned where turning is allowed), and (for a spacing of
// at least 0, where grown areas cannot overlap) their grown area within its
// grown inner area.
bool CouldHold(TTextureSize size, const std::vector<size_t>& items, const std::vector<TTextureSize>& sizes,
               const TAtlasOptions& options) {
  const int64_t innerW = int64_t{size.width} - 2 * options.border, innerH = int64_t{size.height} - 2 * options.border;
  const int64_t spacing = options.spacing;
  const auto fits = [&](int w, int h) { return w <= innerW && h <= innerH; };
  int64_t area = 0;
  for (const size_t item : items) {
    const int w = sizes[item].width, h = sizes[item].height;
    if (!fits(w, h) && !(options.rotate && fits(h, w))) return false;
    area += (sizes[item].width + spacing) * (sizes[item].height + spacing);
  }
  return spacing < 0 || (innerW + spacing) * (innerH + spacing) >= area;
}

// The sides to try up to the largest: powers of two, or for the rules that
// take any side, steps of a quarter octave (each about 19 % above the last),
// so that a page is tried near every area and shape and then cut to its fill.
std::vector<int> Sides(int largest, TSizeRule rule) {
  std::vector<int> sides;
  if (PowersOfTwo(rule)) {
    for (int side = 1; side <= largest; side *= 2) sides.push_back(side);
    return sides;
  }
  for (double side = 4; side < largest; side *= 1.189207115) {
    const int step = rule == TSizeRule::MultipleOf4 ? 4 : 1;
    const int rounded = static_cast<int>(side / step + 0.5) * step;
    if (sides.empty() || rounded > sides.back()) sides.push_back(rounded);
  }
  sides.push_back(largest);
  return sides;
}

// Whether a page's sides are within twice each other, or the narrower is as
// narrow as the items allow: the sides a quarter octave apart make many
// shapes of one area, and the long thin ones seldom pack as tightly.
bool Balanced(TTextureSize size, const std::vector<size_t>& items, const std::vector<TTextureSize>& sizes,
              int border) {
  int widest = 0, tallest = 0;
  for (const size_t item : items) {
    widest = std::max(widest, sizes[item].width);
    tallest = std::max(tallest, sizes[item].height);
  }
  const auto within = [](int side, int other, int least) { return side <= 2 * other || other < 1.19 * least; };
  return within(size.width, size.height, tallest + 2 * border) && within(size.height, size.width, widest + 2 * border);
}

// Smaller areas first; among equal areas the squarer, then the wider.
bool TriedBefore(TTextureSize a, TTextureSize b) {
  const int64_t areaA = int64_t{a.width} * a.height, areaB = int64_t{b.width} * b.height;
  if (areaA != areaB) return areaA < areaB;
  const int skewA = std::abs(a.width - a.height), skewB = std::abs(b.width - b.height);
  return skewA != skewB ? skewA < skewB : a.width > b.width;
}

}  // namespace

TTextureSize LargestSize(const TAtlasOptions& options) {
  const int side = std::min(options.maxSize, kMaxImageSide);
  switch (options.sizeRule) {
    case TSizeRule::PowerOfTwo:
    case TSizeRule::Square:
      return {PowerOfTwoAtMost(side), PowerOfTwoAtMost(side)};
    case TSizeRule::MultipleOf4:
      return side >= 4 ? TTextureSize{side / 4 * 4, side / 4 * 4} : TTextureSize{side, side};
    case TSizeRule::Any:
      break;
  }
  return {side, side};
}

std::vector<TTextureSize> SizeCandidates(const std::vector<size_t>& items, const std::vector<TTextureSize>& sizes,
                                         const TAtlasOptions& options) {
  const TTextureSize largest = LargestSize(options);
  const std::vector<int> sides = Sides(largest.width, options.sizeRule);
  std::vector<TTextureSize> candidates;
  for (const int w : sides) {
    for (const int h : sides) {
      if (options.sizeRule == TSizeRule::Square && w != h) continue;
      if (!PowersOfTwo(options.sizeRule) && !Balanced({w, h}, items, sizes, options.border)) continue;
      if (CouldHold({w, h}, items, sizes, options)) candidates.push_back({w, h});
    }
  }
  std::sort(candidates.begin(), candidates.end(), TriedBefore);
  if (candidates.empty() || !(candidates.back() == largest)) {
    if (CouldHold(largest, items, sizes, options)) candidates.push_back(largest);
  }
  return candidates;
}

TTextureSize FittedSize(TTextureSize tried, TTextureSize needed, const TAtlasOptions& options) {
  if (PowersOfTwo(options.sizeRule)) return tried;
  const auto fit = [&](int need, int limit) {
    int side = std::max(1, need + 2 * options.border);
    if (options.sizeRule == TSizeRule::MultipleOf4) side = (side + 3) / 4 * 4;
    return std::min(side, limit);
  };
  return {fit(needed.width, tried.width), fit(needed.height, tried.height)};
}

}  // namespace tessarin
