#pragma once

#include "app/action_table.h"

namespace tessarin {

// Where the selections of the entry list and the frame list stand; rows are -1
// when nothing is selected. Several entries may be selected, from entryRow to lastEntryRow.
struct TListSelection {
  int entryRow;
  int lastEntryRow;
  int entryRows;
  int frameRow;
  int frameRows;
};

// Enables the list commands that have something to act on and greys the others:
// Delete and the moves need selected entries that can all go that way, Rename
// one selected entry, Sort needs
// entries (as does Detect Sets), the frame moves a frame (not the root in row 0) that can move, Play
// a selected entry.
void EnableSelectionActions(const TActionTable& actions, const TListSelection& selection);

}  // namespace tessarin
