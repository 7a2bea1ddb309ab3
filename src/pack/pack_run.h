#pragma once

#include "pack/atlas.h"
#include "sheet/sheet.h"

namespace tessarin {

// Places every entry of the sheet from scratch, in sheet order, by first fit;
// entries that do not fit get packed 0 and keep their earlier place. Returns 0.
int Pack(TSheet& sheet, TAtlas& atlas);

// Sorts the sheet by the key mode (0 area, 1 longest side, 2 perimeter), largest
// first; entries of equal key end up in the reverse of their earlier order.
void SortSheet(TSheet& sheet, int mode);

// Moves an entry one place toward the front (Up) or back (Down) of the sheet:
// 1 when it moved, 0 when it was already at that end or is not in the sheet.
int MoveEntryUp(TSheet& sheet, const RectPtr& entry);
int MoveEntryDown(TSheet& sheet, const RectPtr& entry);

}  // namespace tessarin
