#pragma once

#include <unordered_map>

#include "layout/atlas_options.h"
#include "layout/page_packing.h"
#include "sheet/sheet.h"

namespace tessarin {

// How the sheet's entries fall onto the pages of an export.
struct TSheetPages {
  int pages = 1;
  int unplaced = 0;  // entries the export leaves out
  // The entries the export places on a page other than the one shown, with
  // that page (0-based) and their place there.
  std::unordered_map<const TRect*, TItemPlace> elsewhere;
};

// Lays the sheet out exactly as an export with the options does (pictures
// resampled, trimmed, merged, onto as many pages as it takes) and leaves
// packed only the entries on page `shown` (0-based; the last page when beyond
// it), each at the place of its whole picture (turned clockwise where the
// export turns it), so that what it shows lies where the export puts it. What the export would tell of the pictures it
// leaves out is not told: the count says it.
TSheetPages PlaceAsExported(TSheet& sheet, const TAtlasOptions& options, int shown);

}  // namespace tessarin
