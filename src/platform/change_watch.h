#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tessarin {

// One path that changed: a file or folder written, added, removed or renamed.
struct TChangedPath {
  std::string path;
  bool folder = false;
  bool operator==(const TChangedPath&) const = default;
};

// What a wait for changes brought.
struct TChanges {
  std::vector<TChangedPath> paths;  // each once, in the order first seen
  bool stop = false;                // SIGINT or SIGTERM arrived
};

// Tells of changes in watched folders by the platform's change notification
// (inotify on Linux), not by polling. From its creation on, SIGINT and SIGTERM
// no longer end the process: they end the next (or the current) wait with
// stop set, so that whatever runs between waits finishes first.
class TChangeWatch {
 public:
  virtual ~TChangeWatch() = default;
  // Watches the entries of exactly these folders (no longer those of others).
  // Folders that cannot be watched are left out and returned.
  virtual std::vector<std::string> WatchFolders(const std::vector<std::string>& folders) = 0;
  // Waits for the first change or a stop, then keeps gathering changes until
  // none came for quiet, so that a burst of writes and renames (an editor
  // saving through a temporary file) makes one set of changes.
  virtual TChanges Wait(std::chrono::milliseconds quiet) = 0;
};

// A watch; null, with the reason in error, when the platform refuses one.
std::unique_ptr<TChangeWatch> CreateChangeWatch(std::string& error);

}  // namespace tessarin
