#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_lock.h"

namespace tessarin {

// A recovery file in the recovery folder and the lock that says whose it is:
// while a process runs it holds the lock of its own file, so the files whose
// locks can be taken are those of processes that ended without removing them.
struct TRecoveryClaim {
  std::string file;
  TFileLock lock;
};

// The recovery file of this run in folder (made when missing), claimed for
// it: named by the process and the moment, so that two instances, or a later
// process that gets an ended one's number, never share one. Nothing when the
// folder cannot be made or written.
std::optional<TRecoveryClaim> ClaimOwnRecoveryFile(const std::string& folder);

// The recovery files in folder that no running process holds, newest first,
// each claimed, so that no other instance offers it while this one does.
std::vector<TRecoveryClaim> ClaimLeftRecoveryFiles(const std::string& folder);

}  // namespace tessarin
