/*
 * Joins the change flags of the grouped steps and undoes them last to first, so that each step
 * meets the state it left behind.
 */
#include "document/group_step.h"

namespace tessarin {

unsigned TGroupStep::Changes() const {
  unsigned changes = 0;
  for (const auto& step : steps_) changes |= step->Changes();
  return changes;
}

void TGroupStep::UndoChange(TDocumentState& state) {
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) (*step)->Undo(state);
}

void TGroupStep::RedoChange(TDocumentState& state) {
  for (const auto& step : steps_) step->Redo(state);
}

}  // namespace tessarin
