/*
 * Puts entries back to a captured name and file, naming through the sheet so that names stay
 * unique.
 */
#include "document/rename_step.h"

namespace tessarin {

void TEntryNaming::Restore(TSheet& sheet) const {
  sheet.Rename(entry, name);
  entry->file = file;
}

void TRenameStep::Restore(TSheet& sheet, const std::vector<TEntryNaming>& namings) {
  for (const auto& naming : namings) naming.Restore(sheet);
}

}  // namespace tessarin
