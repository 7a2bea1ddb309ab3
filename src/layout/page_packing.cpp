#include "layout/page_packing.h"

#include <memory>

#include "pack/smallest_size.h"

namespace tessarin {
namespace {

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

// One page: the items packed onto it, the size chosen, and those left for later pages.
struct TPage {
  std::unique_ptr<TSheet> sheet;  // the rectangles, in the order of items
  std::vector<size_t> items;
  TTextureSize size;
};

// With autoSize and items that no page holds all of, the page is filled at
// the largest size and then shrunk to the smallest that holds what it took:
// unplaced rectangles take no room, so those taken are placed again the same.
std::optional<TPage> PackPage(const std::vector<TTextureSize>& sizes, std::vector<size_t> items,
                              const TAtlasOptions& options, Notices& notices) {
  TPage page{RectSheet(sizes, items, notices), std::move(items), options.size};
  if (!options.autoSize) {
    PackWithin(*page.sheet, options.size, options.spacing, options.border);
    return page;
  }
  if (auto size = SmallestSize(*page.sheet, options.spacing, options.maxSize, options.border)) {
    page.size = *size;
    return page;
  }
  if (!options.multipack) return std::nullopt;
  page.size = {options.maxSize, options.maxSize};
  PackWithin(*page.sheet, page.size, options.spacing, options.border);
  std::vector<size_t> taken;
  size_t index = 0;
  for (const auto& rect : page.sheet->rectList) {
    if (rect->packed) taken.push_back(page.items[index]);
    ++index;
  }
  if (taken.empty()) return page;
  page = {RectSheet(sizes, taken, notices), std::move(taken), {}};
  page.size = *SmallestSize(*page.sheet, options.spacing, options.maxSize, options.border);
  return page;
}

}  // namespace

std::optional<TPagePacking> PackOntoPages(const std::vector<TTextureSize>& sizes, const TAtlasOptions& options,
                                          Notices& notices) {
  TPagePacking packing{{}, std::vector<TItemPlace>(sizes.size())};
  std::vector<size_t> remaining(sizes.size());
  for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
  while (!remaining.empty()) {
    std::optional<TPage> page = PackPage(sizes, remaining, options, notices);
    if (!page) return std::nullopt;
    const int number = static_cast<int>(packing.pages.size());
    bool placedAny = false;
    size_t index = 0;
    for (const auto& rect : page->sheet->rectList) {
      if (rect->packed) {
        packing.places[page->items[index]] = {number, rect->x + options.border, rect->y + options.border};
        placedAny = true;
      }
      ++index;
    }
    if (!placedAny && number > 0) break;
    packing.pages.push_back(page->size);
    if (!options.multipack || !placedAny) break;
    std::erase_if(remaining, [&packing](size_t item) { return packing.places[item].page >= 0; });
  }
  return packing;
}

}  // namespace tessarin
