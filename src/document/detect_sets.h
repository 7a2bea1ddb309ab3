#pragma once

#include "document/document.h"

namespace tessarin {

// Makes every set the entries' names suggest (FindNamedSets) as one step,
// "Detect Sets"; when there is none, says so through the sheet's notices and
// records nothing. True when sets were made.
bool DetectSets(TDocument& document);

}  // namespace tessarin
