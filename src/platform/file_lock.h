#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tessarin {

// An exclusive lock on a file that lasts while this object lives, and only
// while the process does: the system drops it when the process ends, however
// it ends (a crash, a kill, a power loss), so that a lock that can be taken
// tells that its last holder has gone.
class TFileLock {
 public:
  // Locks the file at path, made when missing; nothing when another holder
  // has it locked or the file cannot be made.
  static std::optional<TFileLock> Take(const std::string& path);
  // Removes the file, then lets go of the lock.
  ~TFileLock();
  TFileLock(TFileLock&& other) noexcept;
  TFileLock& operator=(TFileLock&& other) noexcept;
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

 private:
  TFileLock(std::string path, int descriptor) : path_(std::move(path)), descriptor_(descriptor) {}
  void Release();

  std::string path_;
  int descriptor_ = -1;
};

}  // namespace tessarin
