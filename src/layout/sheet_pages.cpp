#include "layout/sheet_pages.h"

#include <algorithm>

#include "layout/atlas_layout.h"

namespace tessarin {

TSheetPages PlaceAsExported(TSheet& sheet, const TAtlasOptions& options, int shown) {
  SilentNotices quiet;
  const std::optional<TAtlasLayout> layout = LayOut(sheet, options, quiet);
  TSheetPages pages;
  // Without a layout (no size holds every entry) the export writes nothing.
  if (layout) pages.pages = std::max(1, static_cast<int>(layout->pages.size()));
  shown = std::min(shown, pages.pages - 1);
  for (const auto& entry : sheet.rectList) {
    const TPlacedFrame* frame = layout ? layout->Find(*entry) : nullptr;
    entry->packed = frame && frame->page == shown ? 1 : 0;
    if (!frame) {
      ++pages.unplaced;
    } else if (entry->packed) {
      // A trimmed picture's visible pixels lie at the frame; its whole picture starts before it.
      entry->x = frame->x - frame->offsetX;
      entry->y = frame->y - frame->offsetY;
    } else {
      pages.elsewhere[entry.get()] = {frame->page, frame->x, frame->y, frame->turned};
    }
  }
  return pages;
}

}  // namespace tessarin
