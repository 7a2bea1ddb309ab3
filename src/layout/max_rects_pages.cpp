#include "layout/max_rects_pages.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <tuple>

#include "layout/size_candidates.h"
#include "pack/max_rects_bin.h"
#include "support/ordered_parallel.h"

namespace tessarin {
namespace {

// What one page took: the items and where their reserved areas start inside
// the border, and the inner width and height they need.
struct TPageFill {
  std::vector<size_t> items;
  std::vector<TItemPlace> places;
  TTextureSize needed;
};

struct TPagesResult {
  std::vector<TTextureSize> pages;
  std::vector<TItemPlace> places;
  size_t unplaced = 0;
  int64_t textureArea = 0;
  int64_t usedArea = 0;

  auto Key() const { return std::make_tuple(unplaced, pages.size(), textureArea, usedArea); }
};

// A reserved side: the picture's grown by the spacing, at least 1.
int Reserved(int side, int spacing) { return std::max(1, side + spacing); }

// Places the items in order into an empty page of the given inner size, each
// where the choice puts it (turned too when mayTurn); those that fit nowhere
// are left out, or with allOrNone the fill ends at the first of them (the
// page is then of no use).
TPageFill FillPage(const std::vector<size_t>& items, const std::vector<TTextureSize>& sizes, TTextureSize inner,
                   TFreeRectChoice choice, int spacing, bool mayTurn, bool allOrNone = false) {
  TPageFill fill;
  TMaxRectsBin bin(inner.width + spacing, inner.height + spacing);
  for (const size_t item : items) {
    const auto place =
        bin.Find(Reserved(sizes[item].width, spacing), Reserved(sizes[item].height, spacing), choice, mayTurn);
    if (!place && allOrNone) break;
    if (!place) continue;
    const TTextureSize covered = place->turned ? TTextureSize{sizes[item].height, sizes[item].width} : sizes[item];
    const int w = Reserved(covered.width, spacing), h = Reserved(covered.height, spacing);
    bin.Place({place->x, place->y, place->x + w, place->y + h});
    fill.items.push_back(item);
    fill.places.push_back({0, place->x, place->y, place->turned});
    fill.needed.width = std::max(fill.needed.width, place->x + covered.width);
    fill.needed.height = std::max(fill.needed.height, place->y + covered.height);
  }
  return fill;
}

TTextureSize Inner(TTextureSize size, int border) { return {size.width - 2 * border, size.height - 2 * border}; }

// The smallest page of the size rule on which every item fits, with its fill.
std::optional<std::pair<TTextureSize, TPageFill>> SmallestPage(const std::vector<size_t>& items,
                                                               const std::vector<TTextureSize>& sizes,
                                                               const TAtlasOptions& options, TFreeRectChoice choice) {
  for (const TTextureSize size : SizeCandidates(items, sizes, options)) {
    TPageFill fill = FillPage(items, sizes, Inner(size, options.border), choice, options.spacing, options.rotate, true);
    if (fill.items.size() == items.size()) return std::make_pair(FittedSize(size, fill.needed, options), fill);
  }
  return std::nullopt;
}

// The next page for the items still to place; nothing when autoSize without
// multipack finds no size that holds them all.
std::optional<std::pair<TTextureSize, TPageFill>> NextPage(const std::vector<size_t>& items,
                                                           const std::vector<TTextureSize>& sizes,
                                                           const TAtlasOptions& options, TFreeRectChoice choice) {
  if (!options.autoSize) {
    return std::make_pair(options.size, FillPage(items, sizes, Inner(options.size, options.border), choice,
                                                  options.spacing, options.rotate));
  }
  if (auto page = SmallestPage(items, sizes, options, choice)) return page;
  if (!options.multipack) return std::nullopt;
  const TTextureSize largest = LargestSize(options);
  TPageFill fill = FillPage(items, sizes, Inner(largest, options.border), choice, options.spacing, options.rotate);
  if (auto smaller = SmallestPage(fill.items, sizes, options, choice)) return smaller;
  return std::make_pair(largest, fill);
}

std::optional<TPagesResult> PackInOrder(const std::vector<size_t>& order, const std::vector<TTextureSize>& sizes,
                                        const TAtlasOptions& options, TFreeRectChoice choice) {
  TPagesResult result{{}, std::vector<TItemPlace>(sizes.size())};
  std::vector<size_t> rest = order;
  while (!rest.empty()) {
    auto page = NextPage(rest, sizes, options, choice);
    if (!page) return std::nullopt;
    const TPageFill& fill = page->second;
    const int number = static_cast<int>(result.pages.size());
    if (fill.items.empty() && number > 0) break;
    for (size_t i = 0; i < fill.items.size(); ++i) {
      const TItemPlace& place = fill.places[i];
      result.places[fill.items[i]] = {number, place.x + options.border, place.y + options.border, place.turned};
    }
    result.pages.push_back(page->first);
    result.textureArea += int64_t{page->first.width} * page->first.height;
    result.usedArea += int64_t{fill.needed.width} * fill.needed.height;
    std::vector<bool> taken(sizes.size(), false);
    for (const size_t item : fill.items) taken[item] = true;
    std::erase_if(rest, [&](size_t item) { return taken[item]; });
    if (!options.multipack || fill.items.empty()) break;
  }
  result.unplaced = rest.size();
  return result;
}

// The orders Best tries: as given, then largest first by area, longest side and perimeter.
std::vector<std::vector<size_t>> Orders(const std::vector<TTextureSize>& sizes, bool all) {
  std::vector<size_t> given(sizes.size());
  std::iota(given.begin(), given.end(), size_t{0});
  std::vector<std::vector<size_t>> orders{given};
  if (!all) return orders;
  const auto sortedBy = [&](auto key) {
    std::vector<size_t> order = given;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(sizes[a]) > key(sizes[b]); });
    return order;
  };
  orders.push_back(sortedBy([](TTextureSize s) { return int64_t{s.width} * s.height; }));
  orders.push_back(sortedBy([](TTextureSize s) { return std::max(s.width, s.height); }));
  orders.push_back(sortedBy([](TTextureSize s) { return s.width + s.height; }));
  return orders;
}

std::vector<TFreeRectChoice> Choices(THeuristic heuristic) {
  switch (heuristic) {
    case THeuristic::BestShortSide:
      return {TFreeRectChoice::BestShortSide};
    case THeuristic::BestLongSide:
      return {TFreeRectChoice::BestLongSide};
    case THeuristic::BestArea:
      return {TFreeRectChoice::BestArea};
    case THeuristic::BottomLeft:
      return {TFreeRectChoice::BottomLeft};
    case THeuristic::ContactPoint:
      return {TFreeRectChoice::ContactPoint};
    case THeuristic::Best:
      break;
  }
  return {TFreeRectChoice::BestShortSide, TFreeRectChoice::BestLongSide, TFreeRectChoice::BestArea,
          TFreeRectChoice::BottomLeft, TFreeRectChoice::ContactPoint};
}

}  // namespace

std::optional<TPagePacking> PackByMaxRects(const std::vector<TTextureSize>& sizes, const TAtlasOptions& options) {
  const std::vector<TFreeRectChoice> choices = Choices(options.heuristic);
  const auto orders = Orders(sizes, options.heuristic == THeuristic::Best);
  std::optional<TPagesResult> best;
  // The tries run in parallel, but the best is kept in their order, so that
  // ties go to the same try on every machine.
  ProduceInOrder(
      choices.size() * orders.size(),
      [&](size_t i) { return PackInOrder(orders[i % orders.size()], sizes, options, choices[i / orders.size()]); },
      [&](size_t, std::optional<TPagesResult> result) {
        if (result && (!best || result->Key() < best->Key())) best = std::move(result);
        return true;
      });
  if (!best) return std::nullopt;
  return TPagePacking{std::move(best->pages), std::move(best->places)};
}

}  // namespace tessarin
