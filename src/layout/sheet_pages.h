#pragma once

#include "pack/texture_size.h"
#include "sheet/sheet.h"

namespace tessarin {

// How the sheet's entries, as they are, fall onto pages of one size.
struct TSheetPages {
  int pages = 1;
  int unplaced = 0;  // entries on no page: larger than a page
};

// Packs the entries in sheet order by first fit onto as many pages of the size
// as they need, with the spacing, and leaves packed, at their places there,
// only the entries on page `shown` (0-based; the last page when beyond it).
TSheetPages PackOntoSheetPages(TSheet& sheet, TTextureSize size, int spacing, int shown);

}  // namespace tessarin
