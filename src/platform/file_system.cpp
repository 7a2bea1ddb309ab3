#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tessarin {

double FileModTime(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) * 1e-9;
}

namespace {

constexpr int64_t kNsPerSecond = 1000000000;

int64_t Nanoseconds(const timespec& time) { return time.tv_sec * kNsPerSecond + time.tv_nsec; }

}  // namespace

double TFileStamp::ModTime() const {
  return static_cast<double>(modifiedNs / kNsPerSecond) + static_cast<double>(modifiedNs % kNsPerSecond) * 1e-9;
}

std::optional<TFileStamp> FileStampOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return TFileStamp{static_cast<uint64_t>(info.st_size), Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim),
                    static_cast<uint64_t>(info.st_ino)};
}

namespace {

// Closes a file descriptor when it goes out of scope.
struct TFileDescriptor {
  explicit TFileDescriptor(int value) : fd(value) {}
  ~TFileDescriptor() {
    if (fd >= 0) close(fd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int fd;
};

}  // namespace

TFailable<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  // The system's own words ("No such file or directory"), taken before anything
  // else can change errno; the message is made without strerror's shared buffer,
  // as files are read on several threads at once.
  const auto systemFailure = [] { return TFailure{std::generic_category().message(errno)}; };
  // Opened without waiting, so that a pipe with no writer or a device refuses
  // itself at fstat instead of holding the run for ever; reads of a regular
  // file do not notice the flag.
  const TFileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (file.fd < 0 || fstat(file.fd, &info) != 0) return systemFailure();
  if (S_ISDIR(info.st_mode)) return TFailure{std::generic_category().message(EISDIR)};
  if (!S_ISREG(info.st_mode)) return TFailure{"not a regular file"};
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  // One read takes a file that keeps its size; the loop covers short reads.
  while (done < bytes.size()) {
    const ssize_t got = read(file.fd, bytes.data() + done, bytes.size() - done);
    if (got < 0) return systemFailure();
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace tessarin
