#include "layout/sheet_pages.h"

#include <algorithm>

#include "layout/atlas_layout.h"

namespace tessarin {
namespace {

// Puts the entry where its whole picture lies when the frame's (perhaps
// trimmed) rectangle lies at its place: upright, the whole picture starts the
// trim's offsets before it; turned clockwise, the picture's bottom edge
// becomes its left one, so the offsets fall to the left and above.
void PlaceWholePicture(TRect& entry, const TPlacedFrame& frame) {
  if (frame.turned) {
    entry.x = frame.x - (frame.sourceH - frame.offsetY - frame.h);
    entry.y = frame.y - frame.offsetX;
  } else {
    entry.x = frame.x - frame.offsetX;
    entry.y = frame.y - frame.offsetY;
  }
}

}  // namespace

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
    entry->turned = frame && frame->turned;
    if (!frame) {
      ++pages.unplaced;
    } else if (entry->packed) {
      PlaceWholePicture(*entry, *frame);
    } else {
      pages.elsewhere[entry.get()] = {frame->page, frame->x, frame->y, frame->turned};
    }
  }
  return pages;
}

}  // namespace tessarin
