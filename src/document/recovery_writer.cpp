/*
 * Runs one worker thread that takes the single waiting job under the mutex, then writes or removes
 * the file outside it. Write and Remove replace the waiting job; WaitIdle and the destructor meet
 * the thread through the same condition variable.
 */
#include "document/recovery_writer.h"

#include <filesystem>

namespace tessarin {

TRecoveryWriter::TRecoveryWriter(std::string path, FailureReport onFailure)
    : path_(std::move(path)), onFailure_(std::move(onFailure)), thread_([this] { Run(); }) {}

TRecoveryWriter::~TRecoveryWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void TRecoveryWriter::Write(TRecoveryState state) {
  {
    const std::lock_guard lock(mutex_);
    waiting_ = TWork{std::move(state)};
  }
  changed_.notify_all();
}

void TRecoveryWriter::Remove() {
  {
    const std::lock_guard lock(mutex_);
    waiting_ = TWork{};
  }
  changed_.notify_all();
}

void TRecoveryWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

void TRecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    // Wakes for a stop or for work; work that waits when the stop comes still runs before the loop
    // ends.
    changed_.wait(lock, [this] { return stopping_ || waiting_; });
    if (!waiting_) return;  // stopping, with nothing left to do
    const TWork work = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    // Unlocked during the write so that Write and Remove can queue the next job meanwhile; busy_
    // keeps WaitIdle from returning before this job ends.
    lock.unlock();
    Do(work);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

void TRecoveryWriter::Do(const TWork& work) {
  if (!work.state) {
    std::error_code ignored;  // a file that is not there is removed already
    std::filesystem::remove(path_, ignored);
    return;
  }
  const std::optional<std::string> failure = WriteRecoveryFile(*work.state, path_);
  if (failure && onFailure_) onFailure_(*failure);
}

}  // namespace tessarin
