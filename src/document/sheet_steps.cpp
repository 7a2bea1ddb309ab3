/*
 * Undo and redo for the sheet's structural edits: adding, removing, moving and reordering entries.
 * Each step keeps only the entries and link snapshots it touched. Undo and redo go through
 * TSheet's Insert, Remove and list-moving calls. Link snapshots are restored only after the
 * entries are back in the list.
 */
#include "document/sheet_steps.h"

#include <iterator>

#include "pack/pack_run.h"

namespace tessarin {

TAddStep::TAddStep(std::string name, std::vector<RectPtr> added)
    : TStep(std::move(name)), added_(CaptureAll<TEntryLinks>(added)) {}

void TAddStep::UndoChange(TDocumentState& state) {
  // Entries are removed in the reverse of the order RedoChange inserts them.
  for (auto it = added_.rbegin(); it != added_.rend(); ++it) state.sheet.Remove(it->entry);
}

void TAddStep::RedoChange(TDocumentState& state) {
  // A null next appends each entry at the end. RestoreAll runs only once all are back, since the
  // captured links point among the added entries themselves.
  for (const auto& added : added_) state.sheet.Insert(added.entry, nullptr);
  RestoreAll(added_);
}

TRemoveStep::TRemoveStep(const TSheet& sheet, const RectPtr& entry) : TStep("Remove"), entry_(entry) {
  // This must run before the removal, while entry->link is still in rectList. next_ stays null
  // when the entry was last.
  const auto next = std::next(*entry->link);
  if (next != sheet.rectList.end()) next_ = *next;
  // Snapshots cover the entry's frames, the entry, and its root when it has one, so undo can
  // relink all three sides.
  std::vector<RectPtr> linked(entry->aList.begin(), entry->aList.end());
  linked.push_back(entry);
  if (RectPtr root = entry->Parent()) linked.push_back(root);
  links_ = CaptureAll<TEntryLinks>(linked);
}

void TRemoveStep::UndoChange(TDocumentState& state) {
  state.sheet.Insert(entry_, next_);
  RestoreAll(links_);
}

void TRemoveStep::RedoChange(TDocumentState& state) { state.sheet.Remove(entry_); }

TMoveStep::TMoveStep(RectPtr entry, int direction)
    : TStep(direction < 0 ? "Move Up" : "Move Down"), entry_(std::move(entry)), direction_(direction) {}

void TMoveStep::Move(TSheet& sheet, int direction) const {
  // A direction of 0 counts as down.
  if (direction < 0) {
    MoveEntryUp(sheet, entry_);
  } else {
    MoveEntryDown(sheet, entry_);
  }
}

// Undo moves the other way: a step made with +1 calls MoveEntryUp here.
void TMoveStep::UndoChange(TDocumentState& state) { Move(state.sheet, -direction_); }

void TMoveStep::RedoChange(TDocumentState& state) { Move(state.sheet, direction_); }

// after_ copies the list's order now, so the step must be made after the sort.
TOrderStep::TOrderStep(std::string name, std::vector<RectPtr> before, const TSheet& after)
    : TStep(std::move(name)), before_(std::move(before)), after_(after.rectList.begin(), after.rectList.end()) {}

void TOrderStep::Apply(TSheet& sheet, const std::vector<RectPtr>& order) {
  // Moving each entry to the back in turn leaves the list in `order`'s order. For example, A,B,C
  // with order [C,A,B] gives A,B,C, then B,C,A, then C,A,B. Entries missing from `order` end up
  // ahead of them.
  for (const auto& entry : order) sheet.rectList.MoveLinkToBack(*entry->link);
}

}  // namespace tessarin
