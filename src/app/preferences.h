#pragma once

#include <QStringList>
#include <optional>

#include "app/window_placement.h"

namespace tessarin {

// The user's preferences, kept between runs: the background and texture size a
// new document starts with, the project files opened or saved last (newest
// first, at most recentLimit of them), and where the main window was left.
class TPreferences {
 public:
  // The organisation and application under which the preferences are stored.
  static constexpr const char* kStoreName = "tessarin";
  static constexpr int kMostRecent = 20;

  bool transparentBackground = true;
  int textureWidth = 256;
  int textureHeight = 256;
  std::optional<TWindowPlacement> window;  // its frame's place and its size; none before the first exit

  // Reads the stored preferences; those never stored keep their defaults.
  void Load();
  void Save() const;

  const QStringList& Recent() const { return recent_; }
  int RecentLimit() const { return recentLimit_; }
  // Puts path first among the recent files, dropping its older place and the
  // files beyond the limit.
  void AddRecent(const QString& path);
  // Keeps at most limit recent files (0 to kMostRecent).
  void SetRecentLimit(int limit);

 private:
  int recentLimit_ = 8;
  QStringList recent_;
};

}  // namespace tessarin
