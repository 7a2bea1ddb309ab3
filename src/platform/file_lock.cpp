/*
 * Take opens or creates the file and locks it without waiting. The object then owns the
 * descriptor; a move hands it over and leaves -1 behind. Release, run on destruction or on
 * assignment, unlinks the file before closing it.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace tessarin {

std::optional<TFileLock> TFileLock::Take(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return std::nullopt;
  // LOCK_NB makes a lock held elsewhere fail at once instead of blocking.
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor);
    return std::nullopt;
  }
  return TFileLock(path, descriptor);
}

TFileLock::TFileLock(TFileLock&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

TFileLock& TFileLock::operator=(TFileLock&& other) noexcept {
  // Without this check, a self-move would unlink and close its own lock.
  if (this == &other) return *this;
  Release();
  path_ = std::move(other.path_);
  descriptor_ = std::exchange(other.descriptor_, -1);
  return *this;
}

TFileLock::~TFileLock() { Release(); }

void TFileLock::Release() {
  if (descriptor_ < 0) return;
  // Removed while still locked, so that nobody takes a lock on a file that is going.
  unlink(path_.c_str());
  close(std::exchange(descriptor_, -1));
}

}  // namespace tessarin
