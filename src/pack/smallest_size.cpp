#include "pack/smallest_size.h"

#include <algorithm>
#include <cstdint>

#include "pack/pack_run.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

// What any texture that holds every entry must offer.
struct TDemand {
  int64_t widest = 0;
  int64_t tallest = 0;
  // The entries grown by the spacing to the right and below. Placed entries keep
  // that much apart, so these grown rectangles never overlap, and they stay
  // within the texture grown the same way.
  int64_t paddedArea = 0;
};

TDemand DemandOf(const TSheet& sheet, int spacing) {
  TDemand demand;
  for (const auto& entry : sheet.rectList) {
    demand.widest = std::max<int64_t>(demand.widest, entry->w);
    demand.tallest = std::max<int64_t>(demand.tallest, entry->h);
    demand.paddedArea += (int64_t{entry->w} + spacing) * (int64_t{entry->h} + spacing);
  }
  return demand;
}

int64_t PowerOfTwoAtLeast(int64_t n) {
  int64_t power = 1;
  while (power < n) power *= 2;
  return power;
}

// Doubles the narrower side, the width when both are equal, or the other side
// when that one would pass maxSide; false when neither can grow.
bool Grow(TTextureSize& size, int maxSide) {
  int& narrower = size.width <= size.height ? size.width : size.height;
  int& other = &narrower == &size.width ? size.height : size.width;
  for (int* side : {&narrower, &other}) {
    if (int64_t{*side} * 2 <= maxSide) {
      *side *= 2;
      return true;
    }
  }
  return false;
}

// The area test only holds as a bound while entries cannot overlap, that is
// for a spacing of at least 0.
bool CouldHold(const TTextureSize& size, const TDemand& demand, int spacing) {
  return spacing < 0 || (int64_t{size.width} + spacing) * (int64_t{size.height} + spacing) >= demand.paddedArea;
}

bool PacksEverything(TSheet& sheet, const TTextureSize& size, int spacing) {
  TAtlas atlas = TAtlas::Create(size.width, size.height, spacing);
  atlas.spacing = spacing;  // as the texture view keeps it, negative values included
  Pack(sheet, atlas);
  return std::all_of(sheet.rectList.begin(), sheet.rectList.end(), [](const RectPtr& e) { return e->packed != 0; });
}

}  // namespace

std::optional<TTextureSize> SmallestSize(TSheet& sheet, int spacing, int maxSide) {
  maxSide = std::min(maxSide, kMaxImageSide);
  const TDemand demand = DemandOf(sheet, spacing);
  const int64_t width = PowerOfTwoAtLeast(demand.widest), height = PowerOfTwoAtLeast(demand.tallest);
  if (width > maxSide || height > maxSide) return std::nullopt;
  TTextureSize size{static_cast<int>(width), static_cast<int>(height)};
  while (!CouldHold(size, demand, spacing)) {
    if (!Grow(size, maxSide)) return std::nullopt;
  }
  while (!PacksEverything(sheet, size, spacing)) {
    if (!Grow(size, maxSide)) return std::nullopt;
  }
  return size;
}

}  // namespace tessarin
