#include "layout/page_packing.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "layout/max_rects_pages.h"
#include "layout/remaining_items.h"
#include "pack/atlas.h"
#include "pack/plain_first_fit.h"
#include "pack/smallest_size.h"

namespace tessarin {
namespace {

// A rectangle a page took, at its place inside the page's border.
struct TTaken {
  size_t item = 0;
  int x = 0;
  int y = 0;
};

// One page: its size and the rectangles it took, in their order.
struct TPage {
  TTextureSize size;
  std::vector<TTaken> taken;
};

// A sheet of bare rectangles of the sizes of the given items, in their order.
std::unique_ptr<TSheet> RectSheet(const std::vector<TTextureSize>& sizes, const std::vector<size_t>& items,
                                  Notices& notices) {
  auto sheet = std::make_unique<TSheet>(notices, 0);
  for (const size_t item : items) {
    const RectPtr rect = sheet->NewEntry();
    rect->w = sizes[item].width;
    rect->h = sizes[item].height;
    sheet->rectList.Append(rect);
  }
  return sheet;
}

// The places a packed sheet of the items gave them.
std::vector<TTaken> PlacesIn(const TSheet& sheet, const std::vector<size_t>& items) {
  std::vector<TTaken> taken;
  size_t index = 0;
  for (const auto& rect : sheet.rectList) taken.push_back({items[index++], rect->x, rect->y});
  return taken;
}

// Whether no rectangle of at least the given sides fits anywhere on the atlas.
// A larger rectangle's spaced window at a corner holds a smaller one's, so
// where the smaller fits nowhere, so does the larger; that holds only where
// the window alone decides a fit, which is where the search is monotone.
bool NothingFits(const TAtlas& atlas, TTextureSize smallest, int spacing) {
  if (!ProbesInsideWindow(spacing, smallest.width, smallest.height) || smallest.width <= 0 || smallest.height <= 0) {
    return false;
  }
  TRect probe;
  probe.w = smallest.width;
  probe.h = smallest.height;
  return atlas.FindFirstFit(probe) == 0;
}

// Tries the remaining rectangles in order by first fit on an empty page of
// the size and takes those that fit. Stops once none of those still untried
// can fit, so a full page costs what it took, not what remains.
std::vector<TTaken> Fill(TRemainingItems& remaining, const std::vector<TTextureSize>& sizes, TTextureSize size,
                         const TAtlasOptions& options) {
  const int border = options.border;
  if (size.width <= 2 * border || size.height <= 2 * border) return {};
  TAtlas atlas = TAtlas::Create(size.width - 2 * border, size.height - 2 * border, options.spacing);
  atlas.spacing = options.spacing;  // as the texture view keeps it, negative values included
  atlas.Clear();
  std::vector<TTaken> taken;
  TRect rect;
  for (size_t item = remaining.First(); item != TRemainingItems::kEnd;) {
    const size_t next = remaining.Next(item);
    rect.w = sizes[item].width;
    rect.h = sizes[item].height;
    if (atlas.FindFirstFit(rect)) {
      atlas.PlaceRect(rect);
      taken.push_back({item, rect.x, rect.y});
      remaining.Take(item);
    } else if (next != TRemainingItems::kEnd && NothingFits(atlas, remaining.SmallestFrom(next), options.spacing)) {
      break;
    }
    item = next;
  }
  return taken;
}

int64_t PowerOfTwoAtMost(int64_t n) {
  int64_t power = 1;
  while (power * 2 <= n) power *= 2;
  return power;
}

// False when no size SmallestSize may try could hold every remaining
// rectangle, by the same bounds it checks first, so it need not be asked.
bool OnePageCouldHold(const TRemainingItems& remaining, const TAtlasOptions& options) {
  const int64_t side = PowerOfTwoAtMost(std::min(options.maxSize, kMaxImageSide));
  const int64_t border = 2 * int64_t{options.border}, spacing = options.spacing;
  const TTextureSize largest = remaining.Largest();
  if (largest.width + border > side || largest.height + border > side) return false;
  return spacing < 0 || (side - border + spacing) * (side - border + spacing) >= remaining.PaddedArea();
}

// Every remaining rectangle on one page of the smallest size that holds them all, if there is one.
std::optional<TPage> WholeRest(TRemainingItems& remaining, const std::vector<TTextureSize>& sizes,
                               const TAtlasOptions& options, Notices& notices) {
  if (!OnePageCouldHold(remaining, options)) return std::nullopt;
  const std::vector<size_t> items = remaining.Items();
  const auto sheet = RectSheet(sizes, items, notices);
  const auto size = SmallestSize(*sheet, options.spacing, options.maxSize, options.border);
  if (!size) return std::nullopt;
  for (const size_t item : items) remaining.Take(item);
  return TPage{*size, PlacesIn(*sheet, items)};
}

// The rectangles a page of the largest size takes, on the smallest page that
// holds them: unplaced rectangles take no room, so those taken are placed
// again the same. Where no smaller size holds them (a largest size that is
// no power of two), the page keeps the largest size and its places.
TPage ShrunkPage(std::vector<TTaken> taken, const std::vector<TTextureSize>& sizes, const TAtlasOptions& options,
                 Notices& notices) {
  const TTextureSize largest{options.maxSize, options.maxSize};
  if (taken.empty()) return {largest, {}};
  std::vector<size_t> items;
  for (const TTaken& t : taken) items.push_back(t.item);
  const auto sheet = RectSheet(sizes, items, notices);
  const auto size = SmallestSize(*sheet, options.spacing, options.maxSize, options.border);
  if (!size) return {largest, std::move(taken)};
  return {*size, PlacesIn(*sheet, items)};
}

// The next page and what it takes; nothing when autoSize without multipack
// finds no size that holds everything.
std::optional<TPage> PackPage(TRemainingItems& remaining, const std::vector<TTextureSize>& sizes,
                              const TAtlasOptions& options, Notices& notices) {
  if (!options.autoSize) return TPage{options.size, Fill(remaining, sizes, options.size, options)};
  if (auto page = WholeRest(remaining, sizes, options, notices)) return page;
  if (!options.multipack) return std::nullopt;
  std::vector<TTaken> taken = Fill(remaining, sizes, {options.maxSize, options.maxSize}, options);
  return ShrunkPage(std::move(taken), sizes, options, notices);
}

}  // namespace

std::optional<TPagePacking> PackOntoPages(const std::vector<TTextureSize>& sizes, const TAtlasOptions& options,
                                          Notices& notices) {
  if (options.packer == TPacker::MaxRects) return PackByMaxRects(sizes, options);
  TPagePacking packing{{}, std::vector<TItemPlace>(sizes.size())};
  TRemainingItems remaining(sizes, options.spacing);
  while (!remaining.Empty()) {
    const std::optional<TPage> page = PackPage(remaining, sizes, options, notices);
    if (!page) return std::nullopt;
    const int number = static_cast<int>(packing.pages.size());
    if (page->taken.empty() && number > 0) break;
    for (const TTaken& t : page->taken) {
      packing.places[t.item] = {number, t.x + options.border, t.y + options.border};
    }
    packing.pages.push_back(page->size);
    if (!options.multipack || page->taken.empty()) break;
  }
  return packing;
}

}  // namespace tessarin
