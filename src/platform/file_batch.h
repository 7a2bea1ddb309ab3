#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/atomic_file.h"

namespace tessarin {

// Writes several files as one unit, so that a reader never finds some of them
// new and the others old: each is written whole to a temporary file beside its
// target, and only when all of them were written are they put in place. After
// a failure every target is as it was. A stop signal (see stop_signals.h)
// during the writing leaves the targets as they were and no temporary file;
// one during Commit waits until every file is in place.
class TFileBatch {
 public:
  // Writes one file's bytes through write into a temporary file beside path;
  // false, with Failure() set, when write returns false or the file cannot be
  // made or written. Nothing is written once a file has failed.
  bool Add(const std::string& path, const std::function<bool(std::ostream&)>& write);
  bool Add(const std::string& path, const std::string& bytes);
  // Puts every file in place, in the order added; false, with Failure() set,
  // when a file failed or cannot be put in place.
  bool Commit();
  // The path of the file that failed, as given; empty while none failed.
  const std::string& FailedFile() const { return failedFile_; }
  // Why it failed: the system's error text; empty while none failed.
  const std::string& Failure() const { return failure_; }
  // Whether Commit put any file in place: after a failed Commit, those before the one that failed.
  bool Replaced() const { return replaced_; }

 private:
  bool Fail(const std::string& path, const std::string& reason);

  std::vector<std::pair<std::string, std::unique_ptr<TAtomicFile>>> files_;
  std::string failedFile_;
  std::string failure_;
  bool failed_ = false;
  bool replaced_ = false;
};

}  // namespace tessarin
