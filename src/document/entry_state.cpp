/*
 * Copies an entry's animation links or picture fields and writes them back onto that same entry,
 * so that a step can put the entry as it was before or after its change.
 */
#include "document/entry_state.h"

namespace tessarin {

TEntryLinks TEntryLinks::Capture(const RectPtr& entry) {
  return {entry, entry->parent, std::vector<RectPtr>(entry->aList.begin(), entry->aList.end())};
}

void TEntryLinks::Restore() const {
  entry->parent = parent;
  // Cleared first so that the restored frames replace the present ones rather than add to them.
  entry->aList.Clear();
  for (const auto& frame : frames) entry->aList.Append(frame);
}

TEntryPicture TEntryPicture::Capture(const RectPtr& entry) {
  return {entry, entry->img, entry->undo, entry->w, entry->h, entry->lastMod, entry->savedEffects};
}

void TEntryPicture::Restore() const {
  entry->img = img;
  entry->undo = undo;
  entry->w = w;
  entry->h = h;
  entry->lastMod = lastMod;
  entry->savedEffects = savedEffects;
}

}  // namespace tessarin
