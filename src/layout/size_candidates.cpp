#include "layout/size_candidates.h"

#include <algorithm>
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

// Whether a page of the size could hold the items: their widest and tallest
// sides within its inner area, and (for a spacing of at least 0, where grown
// areas cannot overlap) their grown area within its grown inner area.
bool CouldHold(TTextureSize size, const std::vector<size_t>& items, const std::vector<TTextureSize>& sizes,
               const TAtlasOptions& options) {
  const int64_t innerW = int64_t{size.width} - 2 * options.border, innerH = int64_t{size.height} - 2 * options.border;
  const int64_t spacing = options.spacing;
  int64_t area = 0;
  for (const size_t item : items) {
    if (sizes[item].width > innerW || sizes[item].height > innerH) return false;
    area += (sizes[item].width + spacing) * (sizes[item].height + spacing);
  }
  return spacing < 0 || (innerW + spacing) * (innerH + spacing) >= area;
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
  std::vector<TTextureSize> candidates;
  for (int w = 1; w <= largest.width; w *= 2) {
    for (int h = 1; h <= largest.height; h *= 2) {
      if (options.sizeRule == TSizeRule::Square && w != h) continue;
      if (CouldHold({w, h}, items, sizes, options)) candidates.push_back({w, h});
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](TTextureSize a, TTextureSize b) {
    const int64_t areaA = int64_t{a.width} * a.height, areaB = int64_t{b.width} * b.height;
    return areaA != areaB ? areaA < areaB : a.width > b.width;
  });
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
