#pragma once

#include <set>
#include <string>
#include <vector>

#include "sheet/sheet.h"

namespace tessarin {

// What comparing entries with their files found.
struct TDiskCheck {
  std::vector<RectPtr> reload;  // changed on disk, pictures without applied effects: to be read again
  bool marked = false;          // some entry's disk state changed
};

// Compares the entries loaded from these files with them. An entry whose file
// is gone is marked Missing; one whose file changed is to be reloaded, or,
// when its picture carries applied effects that a reload would drop, marked
// Changed; one whose file is back as it was read is Same again.
TDiskCheck CheckFiles(TSheet& sheet, const std::set<std::string>& files);

// What the entry list adds to a marked entry's name (" (missing on disk)"); empty when unmarked.
std::string DiskMark(const TRect& entry);

// The status line's count of marked entries ("2 missing on disk, 1 changed on
// disk"); empty when none is marked.
std::string DiskStatusText(const TSheet& sheet);

}  // namespace tessarin
