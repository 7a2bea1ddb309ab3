#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "sheet/sheet.h"

namespace tessarin {

// Loads each file as a new image entry at the end of the sheet, in order, with
// the sheet's notices for files that cannot be read. When that takes longer
// than a moment a progress dialog shows how far it got; its Cancel stops before
// the next file and keeps what was added, and says how many files it left out.
// Returns the number of entries added.
int LoadImages(TSheet& sheet, const std::vector<TImageFile>& files, QWidget* owner);

}  // namespace tessarin
