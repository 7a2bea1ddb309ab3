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
  const TPlacedFrame* placed = nullptr;  // its place in the atlas, set by EntriesByPage
};

// The entries a descriptor lists, in its order: sheet order, each animation root
// followed at once by those of its frames not listed before it. An entry whose
// name is listed already is skipped, so of two entries sharing a name only the
// first reached is listed. Costs time in proportion to the entries.
std::vector<TListedEntry> ListedEntries(const TSheet& sheet);

// A listed animation root and its members placed on one page: the root
// first when it is there, then its frames there in frame order.
struct TPageSet {
  RectPtr root;
  std::vector<RectPtr> members;
};

// What a per-page descriptor of one page lists.
struct TPageShare {
  std::vector<TListedEntry> onPage;  // those placed on the page and, on the first, those placed nowhere (placed null)
  std::vector<TListedEntry> placed;  // those placed on the page
  std::vector<TPageSet> sets;        // the listed roots with members on the page, in listing order
  // The entries that are no frame, in sheet order, that are themselves or
  // have a frame in this page's file (placed on the page or, on the first,
  // placed nowhere): the groups of a format that lists each set together.
  std::vector<RectPtr> tops;
};

// The listed entries shared out to the pages in one pass, so that writing
// every page's descriptor costs time in proportion to the entries and pages.
struct TPageEntries {
  std::vector<TPageShare> pages;  // at least one
  int leftOut = 0;                // listed entries placed on no page
};
TPageEntries EntriesByPage(const TSheet& sheet, const TAtlasLayout& layout, size_t pages);

}  // namespace tessarin
