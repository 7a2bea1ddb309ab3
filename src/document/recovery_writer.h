#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "document/recovery_file.h"

namespace tessarin {

// Keeps one recovery file up to date on a thread of its own, so that encoding
// the pictures never holds up the caller. Only the latest state waiting is
// written: a state handed over while an earlier one is being written replaces
// any that waits. Removal is ordered with the writes, so a write that was
// running when the file was removed never brings it back.
class TRecoveryWriter {
 public:
  // Told on the writer's thread of each failed write, with its reason.
  using FailureReport = std::function<void(const std::string& reason)>;

  explicit TRecoveryWriter(std::string path, FailureReport onFailure = {});
  // Stops the thread once the work waiting and under way is done.
  ~TRecoveryWriter();
  TRecoveryWriter(const TRecoveryWriter&) = delete;
  TRecoveryWriter& operator=(const TRecoveryWriter&) = delete;

  const std::string& Path() const { return path_; }
  // Writes the state soon, unless a later one comes first.
  void Write(TRecoveryState state);
  // Removes the file once the work under way is done, dropping a state that waits.
  void Remove();
  // Waits until nothing waits or is under way.
  void WaitIdle();

 private:
  struct TWork {
    std::optional<TRecoveryState> state;  // nothing: remove the file
  };
  void Run();
  void Do(const TWork& work);

  const std::string path_;
  const FailureReport onFailure_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<TWork> waiting_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last, so that it starts once everything it uses exists
};

}  // namespace tessarin
