/*
 * Finds and claims recovery files in a folder through lock files beside them. ClaimOwnRecoveryFile
 * names a new file from the process id and the current milliseconds and takes its lock;
 * ClaimLeftRecoveryFiles takes the lock of each matching file whose lock is free and returns them
 * newest first. A claim keeps its lock for as long as it lives.
 */
#include "document/recovery_folder.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace tessarin {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecoveryPrefix = "recovery-";
constexpr const char* kRecoveryExtension = ".tsr";

// A file of its own beside the recovery file, so it can be taken before that file exists.
std::string LockOf(const std::string& file) { return file + ".lock"; }

bool IsRecoveryFile(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  std::error_code ignored;
  return entry.is_regular_file(ignored) && name.starts_with(kRecoveryPrefix) &&
         entry.path().extension() == kRecoveryExtension;
}

}  // namespace

std::optional<TRecoveryClaim> ClaimOwnRecoveryFile(const std::string& folder) {
  std::error_code error;
  // A failure here is not reported by itself; the lock taken next is what decides.
  fs::create_directories(folder, error);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string name = kRecoveryPrefix + std::to_string(getpid()) + "-" +
                           std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
                           kRecoveryExtension;
  const std::string file = (fs::path(folder) / name).string();
  std::optional<TFileLock> lock = TFileLock::Take(LockOf(file));
  if (!lock) return std::nullopt;
  return TRecoveryClaim{file, std::move(*lock)};
}

std::vector<TRecoveryClaim> ClaimLeftRecoveryFiles(const std::string& folder) {
  std::vector<std::pair<fs::file_time_type, TRecoveryClaim>> found;
  std::error_code error;
  // A listing error ends the scan, keeping the claims found so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!IsRecoveryFile(*it)) continue;
    const std::string file = it->path().string();
    std::optional<TFileLock> lock = TFileLock::Take(LockOf(file));
    // Its process may have removed the file between the listing and the lock.
    std::error_code gone;
    const fs::file_time_type written = fs::last_write_time(file, gone);
    // Files whose lock another process holds, or that vanished, are left out.
    if (lock && !gone) found.emplace_back(written, TRecoveryClaim{file, std::move(*lock)});
  }
  // Descending write time puts the newest first.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<TRecoveryClaim> claims;
  for (auto& [written, claim] : found) claims.push_back(std::move(claim));
  return claims;
}

}  // namespace tessarin
