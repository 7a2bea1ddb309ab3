#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "layout/page_packing.h"
#include "pack/smallest_size.h"

namespace tessarin::reference {

// The straightforward multipack, kept as the yardstick for PackOntoPages: each
// page packs every rectangle not placed yet onto a fresh page, in order, so it
// costs pages times rectangles. With autoSize, each page first tries the
// smallest size for all of them, else fills a page of the largest size and
// shrinks it to the smallest size that holds what it took (the largest size
// when none does).
namespace plain_pages {

inline std::unique_ptr<TSheet> RectSheet(const std::vector<TTextureSize>& sizes, const std::vector<size_t>& items,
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

struct Page {
  std::unique_ptr<TSheet> sheet;
  std::vector<size_t> items;
  TTextureSize size;
};

inline std::optional<Page> PackPage(const std::vector<TTextureSize>& sizes, std::vector<size_t> items,
                                    const TAtlasOptions& options, Notices& notices) {
  Page page{RectSheet(sizes, items, notices), std::move(items), options.size};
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
  Page shrunk{RectSheet(sizes, taken, notices), std::move(taken), {}};
  const auto size = SmallestSize(*shrunk.sheet, options.spacing, options.maxSize, options.border);
  if (!size) return page;
  shrunk.size = *size;
  return shrunk;
}

}  // namespace plain_pages

inline std::optional<TPagePacking> PlainPackOntoPages(const std::vector<TTextureSize>& sizes,
                                                      const TAtlasOptions& options, Notices& notices) {
  TPagePacking packing{{}, std::vector<TItemPlace>(sizes.size())};
  std::vector<size_t> remaining(sizes.size());
  for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
  while (!remaining.empty()) {
    std::optional<plain_pages::Page> page = plain_pages::PackPage(sizes, remaining, options, notices);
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

}  // namespace tessarin::reference
