/*
 * Wraps each step's own undo and redo with setting the sheet's loaded format and sort mode to
 * their values before or after the change.
 */
#include "document/step.h"

namespace tessarin {

// Until this is called, both keys are 0, and Undo or Redo sets them to 0.
void TStep::KeepSheetKeys(int formatBefore, int sortBefore, const TSheet& after) {
  before_ = {formatBefore, sortBefore};
  after_ = {after.loadedFormat, after.sortMode};
}

void TStep::Undo(TDocumentState& state) {
  // The keys are set after UndoChange, so they override whatever it left.
  UndoChange(state);
  state.sheet.loadedFormat = before_.loadedFormat;
  state.sheet.sortMode = before_.sortMode;
}

void TStep::Redo(TDocumentState& state) {
  RedoChange(state);
  state.sheet.loadedFormat = after_.loadedFormat;
  state.sheet.sortMode = after_.sortMode;
}

}  // namespace tessarin
