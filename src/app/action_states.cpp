/*
 * Sets each list command's enabled state from one snapshot of both selections; since unselected
 * rows are -1, a test of >= 0 means something is selected.
 */
#include "app/action_states.h"

namespace tessarin {

void EnableSelectionActions(const TActionTable& actions, const TListSelection& s) {
  actions.Get("EDIT_DELETE").setEnabled(s.entryRow >= 0);
  actions.Get("EDIT_RENAME").setEnabled(s.entryRow >= 0 && s.entryRow == s.lastEntryRow);
  actions.Get("MOVE_UP").setEnabled(s.entryRow > 0);
  // Move Down checks the last selected row, so a range ending on the bottom row stays put.
  actions.Get("MOVE_DOWN").setEnabled(s.entryRow >= 0 && s.lastEntryRow < s.entryRows - 1);
  actions.Get("SORT").setEnabled(s.entryRows > 0);
  actions.Get("EDIT_DETECTSETS").setEnabled(s.entryRows > 0);
  // Row 1 is the first frame, which cannot go further up.
  actions.Get("FRAME_UP").setEnabled(s.frameRow > 1);
  actions.Get("FRAME_DOWN").setEnabled(s.frameRow >= 1 && s.frameRow < s.frameRows - 1);
  actions.Get("FRAME_PLAY").setEnabled(s.entryRow >= 0 || s.frameRow >= 0);
}

}  // namespace tessarin
