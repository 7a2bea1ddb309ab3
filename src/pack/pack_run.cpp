#include "pack/pack_run.h"

namespace tessarin {

int Pack(TSheet& sheet, TAtlas& atlas) {
  atlas.Clear();
  for (const auto& entry : sheet.rectList) {
    entry->turned = false;  // first fit places every picture upright
    if (atlas.FindFirstFit(*entry)) {
      atlas.PlaceRect(*entry);
      entry->packed = 1;
    } else {
      entry->packed = 0;
    }
  }
  return 0;
}

void SortSheet(TSheet& sheet, int mode) {
  sheet.sortMode = mode;
  // A stable ascending sort takes the right-hand element first only when the
  // left one is strictly greater; reversing then gives largest first.
  sheet.rectList.StableSort([mode](const RectPtr& a, const RectPtr& b) { return b->Compare(*a, mode) > 0; });
  sheet.rectList.Reverse();
}

int MoveEntryUp(TSheet& sheet, const RectPtr& entry) {
  return entry->link ? sheet.rectList.MoveLinkUp(*entry->link) : 0;
}

int MoveEntryDown(TSheet& sheet, const RectPtr& entry) {
  return entry->link ? sheet.rectList.MoveLinkDown(*entry->link) : 0;
}

}  // namespace tessarin
