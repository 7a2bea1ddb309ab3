#pragma once

#include <string>

#include "app/recovery_keeper.h"
#include "platform/notices.h"
#include "platform/requesters.h"

namespace tessarin {

// The folder of the recovery files in the user's data location.
std::string RecoveryFolder();

// Offers the work of each run that ended without saving it (its recovery file
// in folder, newest first) until the user recovers one into the document,
// which then counts as modified and belongs where the lost one did. A
// discarded file is removed; one left for later is offered at the next start.
void OfferRecovery(TRecoveryKeeper& keeper, TDocument& document, Requesters& requesters, Notices& notices,
                   const std::string& folder);

}  // namespace tessarin
