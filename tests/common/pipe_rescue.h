#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tessarin {

// Should an open of the pipe wait for its other end after all, opens that end
// after a while, so that the test fails instead of hanging.
class PipeRescue {
 public:
  explicit PipeRescue(const std::string& path)
      : thread_([this, path] {
          std::unique_lock lock(mutex_);
          if (wake_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; })) return;
          const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
          rescued_ = fd >= 0;
          if (fd >= 0) close(fd);
        }) {}
  ~PipeRescue() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  // Whether the pipe's other end had to be opened; only meaningful once the open under test returned.
  bool Rescued() const { return rescued_; }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::atomic<bool> rescued_{false};
  std::thread thread_;
};

}  // namespace tessarin
