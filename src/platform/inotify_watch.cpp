#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>

#include "platform/change_watch.h"
#include "platform/stop_signals.h"

namespace tessarin {
namespace {

// Everything that changes what a folder holds or what its files contain; a
// file is taken as changed once written and closed, not at each write.
constexpr uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_ATTRIB;

constexpr std::chrono::seconds kLongestGathering{1};

class InotifyWatch final : public TChangeWatch {
 public:
  InotifyWatch(int inotify, int signals) : inotify_(inotify), signals_(signals) {}
  ~InotifyWatch() override {
    close(inotify_);
    close(signals_);
  }
  InotifyWatch(const InotifyWatch&) = delete;
  InotifyWatch& operator=(const InotifyWatch&) = delete;

  std::vector<std::string> WatchFolders(const std::vector<std::string>& folders) override {
    const std::set<std::string> wanted(folders.begin(), folders.end());
    for (auto it = folderOf_.begin(); it != folderOf_.end();) {
      if (wanted.count(it->second) > 0) {
        ++it;
        continue;
      }
      inotify_rm_watch(inotify_, it->first);
      it = folderOf_.erase(it);
    }
    std::vector<std::string> refused;
    for (const auto& folder : wanted) {
      const int id = inotify_add_watch(inotify_, folder.c_str(), kFolderEvents | IN_ONLYDIR);
      if (id < 0) {
        refused.push_back(folder);
      } else {
        folderOf_[id] = folder;
      }
    }
    return refused;
  }

  TChanges Wait(std::chrono::milliseconds quiet) override {
    using Clock = std::chrono::steady_clock;
    TChanges changes;
    // A writer that never pauses still gets a run now and then.
    Clock::time_point gatherEnd = Clock::time_point::max();
    int timeout = -1;  // the first change is waited for without end
    while (!changes.stop && Clock::now() < gatherEnd) {
      std::array<pollfd, 2> fds{pollfd{inotify_, POLLIN, 0}, pollfd{signals_, POLLIN, 0}};
      const int ready = poll(fds.data(), fds.size(), timeout);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      if (fds[1].revents & POLLIN) changes.stop = TakeSignal();
      if (fds[0].revents & POLLIN) ReadEvents(changes);
      if (!changes.paths.empty() && timeout < 0) {
        timeout = static_cast<int>(quiet.count());
        gatherEnd = Clock::now() + kLongestGathering;
      }
    }
    return changes;
  }

 private:
  bool TakeSignal() const {
    signalfd_siginfo info{};
    return read(signals_, &info, sizeof info) == static_cast<ssize_t>(sizeof info);
  }

  void ReadEvents(TChanges& changes) {
    alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
    const ssize_t length = read(inotify_, buffer.data(), buffer.size());
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        // Events were lost: every folder may have changed.
        for (const auto& [id, watched] : folderOf_) AddChange(changes, {watched, true});
        continue;
      }
      const auto folder = folderOf_.find(event->wd);
      if (folder == folderOf_.end()) continue;
      if (event->mask & IN_IGNORED) {
        // The folder went away (or its file system did): it is watched again if it comes back.
        AddChange(changes, {folder->second, true});
        folderOf_.erase(folder);
        continue;
      }
      const bool isFolder = (event->mask & IN_ISDIR) != 0 || (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) != 0;
      const std::string path = event->len > 0 ? folder->second + "/" + event->name : folder->second;
      AddChange(changes, {path, isFolder});
    }
  }

  static void AddChange(TChanges& changes, const TChangedPath& changed) {
    if (std::find(changes.paths.begin(), changes.paths.end(), changed) == changes.paths.end()) {
      changes.paths.push_back(changed);
    }
  }

  int inotify_;
  int signals_;
  std::map<int, std::string> folderOf_;  // watch descriptor to folder
};

}  // namespace

std::unique_ptr<TChangeWatch> CreateChangeWatch(std::string& error) {
  const int inotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (inotify < 0) {
    error = std::string("Cannot watch for changes: ") + std::strerror(errno);
    return nullptr;
  }
  // Blocked signals stay pending for the signal descriptor; threads started
  // from here on inherit the mask, so none of them is ended by Ctrl+C.
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  const int signalDescriptor = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signalDescriptor < 0) {
    error = std::string("Cannot watch for changes: ") + std::strerror(errno);
    close(inotify);
    return nullptr;
  }
  return std::make_unique<InotifyWatch>(inotify, signalDescriptor);
}

}  // namespace tessarin
