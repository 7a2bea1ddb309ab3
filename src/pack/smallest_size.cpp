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

TDemand DemandOf(const TSheet& sheet, int spacing, int border) {
  TDemand demand{2 * int64_t{border}, 2 * int64_t{border}, 0};
  for (const auto& entry : sheet.rectList) {
    demand.widest = std::max<int64_t>(demand.widest, entry->w + 2 * int64_t{border});
    demand.tallest = std::max<int64_t>(demand.tallest, entry->h + 2 * int64_t{border});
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
bool CouldHold(const TTextureSize& size, const TDemand& demand, int spacing, int border) {
  const int64_t width = int64_t{size.width} - 2 * border, height = int64_t{size.height} - 2 * border;
  return spacing < 0 || (width + spacing) * (height + spacing) >= demand.paddedArea;
}

bool PacksEverything(TSheet& sheet, const TTextureSize& size, int spacing, int border) {
  PackWithin(sheet, size, spacing, border);
  return std::all_of(sheet.rectList.begin(), sheet.rectList.end(), [](const RectPtr& e) { return e->packed != 0; });
}

}  // namespace

void PackWithin(TSheet& sheet, TTextureSize size, int spacing, int border) {
  if (size.width <= 2 * border || size.height <= 2 * border) {
    for (const auto& entry : sheet.rectList) entry->packed = 0;
    return;
  }
  TAtlas atlas = TAtlas::Create(size.width - 2 * border, size.height - 2 * border, spacing);
  atlas.spacing = spacing;  // as the texture view keeps it, negative values included
  Pack(sheet, atlas);
}

std::optional<TTextureSize> SmallestSize(TSheet& sheet, int spacing, int maxSide, int border) {
  maxSide = std::min(maxSide, kMaxImageSide);
  const TDemand demand = DemandOf(sheet, spacing, border);
  const int64_t width = PowerOfTwoAtLeast(demand.widest), height = PowerOfTwoAtLeast(demand.tallest);
  if (width > maxSide || height > maxSide) return std::nullopt;
  TTextureSize size{static_cast<int>(width), static_cast<int>(height)};
  while (!CouldHold(size, demand, spacing, border)) {
    if (!Grow(size, maxSide)) return std::nullopt;
  }
  while (!PacksEverything(sheet, size, spacing, border)) {
    if (!Grow(size, maxSide)) return std::nullopt;
  }
  return size;
}

}  // namespace tessarin
