#include "layout/sheet_pages.h"

#include <algorithm>
#include <vector>

#include "layout/page_packing.h"

namespace tessarin {

TSheetPages PackOntoSheetPages(TSheet& sheet, TTextureSize size, int spacing, int shown) {
  std::vector<TTextureSize> sizes;
  for (const auto& entry : sheet.rectList) sizes.push_back({entry->w, entry->h});
  TAtlasOptions options;
  options.size = size;
  options.spacing = spacing;
  options.multipack = true;
  const TPagePacking packing = *PackOntoPages(sizes, options, sheet.GetNotices());
  TSheetPages pages{static_cast<int>(packing.pages.size()), 0};
  shown = std::min(shown, pages.pages - 1);
  size_t index = 0;
  for (const auto& entry : sheet.rectList) {
    const TItemPlace& place = packing.places[index++];
    if (place.page < 0) ++pages.unplaced;
    entry->packed = place.page == shown ? 1 : 0;
    if (entry->packed) {
      entry->x = place.x;
      entry->y = place.y;
    }
  }
  return pages;
}

}  // namespace tessarin
