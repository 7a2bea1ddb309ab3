#pragma once

#include <string>
#include <vector>

#include "layout/atlas_layout.h"
#include "sheet/sheet.h"

namespace tessarin {

// An entry as a descriptor lists it, with its place in its set.
struct TListedEntry {
  RectPtr entry;
  int frame = 0;  // 1-based position in its root's frame list; 0 for an entry that is not a frame
  const TPlacedFrame* placed = nullptr;  // its place in the atlas, set by PackedEntries
};

// The entries a descriptor lists, in its order: sheet order, each animation root
// followed at once by those of its frames not listed before it. An entry whose
// name is listed already is skipped, so of two entries sharing a name only the
// first reached is listed. Costs time in proportion to the entries.
std::vector<TListedEntry> ListedEntries(const TSheet& sheet);

// The ones of some entries that are placed on the page (any page for -1), in
// order, with their places, and how many are placed on no page.
struct TPackedEntries {
  std::vector<TListedEntry> entries;
  int leftOut = 0;
};
TPackedEntries PackedEntries(const std::vector<TListedEntry>& entries, const TAtlasLayout& layout, int page = -1);

}  // namespace tessarin
