#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/stop_signals.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// The file that writing to path must replace: a symbolic link's final target,
// so that the link itself survives.
fs::path ReplacedFile(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
  fs::path resolved = fs::canonical(path, error);
  return error ? fs::path(path) : resolved;
}

// Permissions for the new file: those of the file it replaces, else what a
// plain create would give under the process's umask.
mode_t NewFileMode(const fs::path& target) {
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

bool SyncPath(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

}  // namespace

TAtomicFile::TAtomicFile(const std::string& path) {
  const fs::path target = ReplacedFile(path);
  target_ = target.string();
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  if (fs::is_directory(status)) {
    failure_ = std::strerror(EISDIR);
    return;
  }
  // A pipe would hold the write until some reader came, perhaps never, and a
  // socket cannot be opened as a file: neither is an output.
  if (fs::is_fifo(status) || fs::is_socket(status)) {
    failure_ = "not a regular file";
    return;
  }
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    errno = 0;
    out_.open(target_, std::ios::binary | std::ios::trunc);
    created_ = out_.is_open() || Fail();
    return;
  }
  OpenTemporary(target_);
}

TAtomicFile::~TAtomicFile() {
  if (!committed_) Discard();
}

void TAtomicFile::OpenTemporary(const std::string& target) {
  const fs::path targetPath(target);
  const fs::path folder = FolderOf(targetPath);
  // A short prefix of the name keeps the temporary's name within the length limit.
  const std::string pattern = (folder / ("." + targetPath.filename().string().substr(0, 64) + ".XXXXXX")).string();
  // Kept where a stop signal finds it, so that an interrupted write leaves no temporary behind.
  const int fd = MakeKeptTemporary(pattern, temporary_);
  if (fd < 0) {
    Fail();
    return;
  }
  const bool ready = fchmod(fd, NewFileMode(targetPath)) == 0 || Fail();
  close(fd);
  if (ready) out_.open(temporary_, std::ios::binary | std::ios::trunc);
  created_ = out_.is_open() || (ready && Fail());
  if (!created_) Discard();
}

bool TAtomicFile::Fail() {
  // A stream that failed without a system error (errno 0) still failed.
  if (failure_.empty()) failure_ = errno != 0 ? std::strerror(errno) : "write error";
  return false;
}

bool TAtomicFile::Finish() {
  if (finished_) return failure_.empty();
  finished_ = true;
  if (!created_) return false;
  // A stream that broke while being written broke at a system call, whose error errno still holds.
  if (out_.bad() && errno != 0) Fail();
  errno = 0;
  out_.flush();
  bool written = out_.good();
  out_.close();
  written = (written && !out_.fail()) || Fail();
  if (written && !temporary_.empty()) written = SyncPath(temporary_, O_RDONLY) || Fail();
  if (!written) Discard();
  return written;
}

bool TAtomicFile::Commit() {
  if (committed_ || !Finish()) return false;
  if (temporary_.empty()) return committed_ = true;
  errno = 0;
  {
    const TStopDeferred deferred;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      Fail();
      Discard();
      return false;
    }
    ForgetTemporary(temporary_);
  }
  committed_ = true;
  // The rename is durable once the folder is synced; the new file is in place either way.
  SyncPath(FolderOf(target_).string(), O_RDONLY | O_DIRECTORY);
  return true;
}

void TAtomicFile::Discard() {
  if (out_.is_open()) out_.close();
  if (!temporary_.empty()) {
    std::remove(temporary_.c_str());
    ForgetTemporary(temporary_);
  }
  temporary_.clear();
}

}  // namespace tessarin
