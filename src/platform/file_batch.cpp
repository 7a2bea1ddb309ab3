/*
 * Add writes each file through a kept TAtomicFile, and Commit puts them in place in the order
 * added; Fail records the first failure and discards all kept files, after which every Add and
 * Commit returns false at once.
 */
#include "platform/file_batch.h"

#include "platform/stop_signals.h"

namespace tessarin {

bool TFileBatch::Add(const std::string& path, const std::function<bool(std::ostream&)>& write) {
  if (failed_) return false;
  auto file = std::make_unique<TAtomicFile>(path);
  if (!file->Created()) return Fail(path, file->Failure());
  const bool written = write(file->Stream());
  // Finish runs even when write returned false, so a failure in Finish reports the system's reason
  // instead of the plain "write error".
  if (!file->Finish()) return Fail(path, file->Failure());
  if (!written) return Fail(path, "write error");
  files_.emplace_back(path, std::move(file));
  return true;
}

bool TFileBatch::Add(const std::string& path, const std::string& bytes) {
  return Add(path, [&bytes](std::ostream& out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return true;
  });
}

bool TFileBatch::Commit() {
  if (failed_) return false;
  // A stop signal waits for the renames, so that it leaves all the files new or all old.
  const TStopDeferred deferred;
  for (auto& [path, file] : files_) {
    if (!file->Commit()) return Fail(path, file->Failure());
    // Set after each file put in place, so a later failure still reports that earlier files were
    // replaced.
    replaced_ = true;
  }
  return true;
}

bool TFileBatch::Fail(const std::string& path, const std::string& reason) {
  failed_ = true;
  failedFile_ = path;
  failure_ = reason.empty() ? "write error" : reason;
  files_.clear();
  return false;
}

}  // namespace tessarin
