/*
 * Checks a sheet for tests: SheetFaults runs the name, link and place checks in turn, each adding
 * texts to one shared fault list, and MovedUnpackedFaults compares entries with the places
 * EntryPlaces recorded before a command. The checks only read the sheet, and their order sets the
 * order of the fault texts.
 */
#include "pack/sheet_check.h"

#include <algorithm>
#include <unordered_set>

namespace tessarin {
namespace {

void CheckNames(const TSheet& sheet, std::vector<std::string>& faults) {
  std::unordered_set<std::string> seen;
  for (const auto& entry : sheet.rectList) {
    // insert fails for a name already seen, so a name used three times gives two faults.
    if (!seen.insert(entry->name).second) faults.push_back("name used twice: " + entry->name);
  }
}

void CheckLinks(const TSheet& sheet, std::vector<std::string>& faults) {
  for (const auto& entry : sheet.rectList) {
    if (const RectPtr root = entry->Parent()) {
      // An entry its root does not list counts 0 and is reported, just like one listed twice.
      const auto listed = std::count(root->aList.begin(), root->aList.end(), entry);
      if (listed != 1) faults.push_back(entry->name + " is listed " + std::to_string(listed) + " times by its root");
      if (!entry->aList.Empty()) faults.push_back("frame " + entry->name + " has frames");
    }
    for (const auto& frame : entry->aList) {
      if (frame->Parent() != entry) faults.push_back(frame->name + " is listed by a root it does not name: " + entry->name);
    }
  }
}

bool Inside(const TRect& r, const PackedTexture& texture) {
  // The sums are taken in 64 bits so x + w cannot overflow int; an entry ending exactly at the
  // texture's edge is inside.
  return r.x >= 0 && r.y >= 0 && r.w >= 0 && r.h >= 0 && int64_t{r.x} + r.w <= texture.width &&
         int64_t{r.y} + r.h <= texture.height;
}

bool Overlap(const TRect& a, const TRect& b) {
  // Strict comparisons: rectangles that only touch, or that have zero width or height, do not
  // overlap.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void CheckPlaces(const TSheet& sheet, const PackedTexture& texture, std::vector<std::string>& faults) {
  std::vector<const TRect*> packed;
  for (const auto& entry : sheet.rectList) {
    if (!entry->packed) continue;
    if (!Inside(*entry, texture)) faults.push_back(entry->name + " is packed outside the texture");
    packed.push_back(entry.get());
  }
  // With a negative spacing, packed entries may overlap, so only the bounds are checked.
  if (texture.spacing < 0) return;
  // Sorted by top edge, an entry can only overlap those that start above its bottom edge.
  std::sort(packed.begin(), packed.end(), [](const TRect* a, const TRect* b) { return a->y < b->y; });
  for (size_t i = 0; i < packed.size(); ++i) {
    // Example: an entry at y 0 with h 4 stops before any entry at y 4, since that one cannot
    // overlap it.
    for (size_t j = i + 1; j < packed.size() && packed[j]->y < packed[i]->y + packed[i]->h; ++j) {
      if (Overlap(*packed[i], *packed[j])) faults.push_back(packed[i]->name + " overlaps " + packed[j]->name);
    }
  }
}

}  // namespace

std::vector<EntryPlace> EntryPlaces(const TSheet& sheet) {
  std::vector<EntryPlace> places;
  for (const auto& entry : sheet.rectList) places.push_back({entry, entry->x, entry->y});
  return places;
}

std::vector<std::string> SheetFaults(const TSheet& sheet, const PackedTexture& texture) {
  std::vector<std::string> faults;
  CheckNames(sheet, faults);
  CheckLinks(sheet, faults);
  CheckPlaces(sheet, texture, faults);
  return faults;
}

std::vector<std::string> MovedUnpackedFaults(const std::vector<EntryPlace>& before) {
  std::vector<std::string> faults;
  for (const auto& place : before) {
    const TRect& entry = *place.entry;
    // Entries without a link are skipped.
    if (entry.link && !entry.packed && (entry.x != place.x || entry.y != place.y)) {
      faults.push_back(entry.name + " is not packed but moved");
    }
  }
  return faults;
}

}  // namespace tessarin
