/*
 * Reads and writes the preferences through QSettings, with kStoreName as both organisation and
 * application. The recent-file list is kept newest first and within the limit. Load and AddRecent
 * both end in SetRecentLimit, so a stored limit out of range, or a list longer than the limit, is
 * brought back within 0 to kMostRecent.
 */
#include "app/preferences.h"

#include <QSettings>
#include <algorithm>

namespace tessarin {

void TPreferences::Load() {
  const QSettings store(kStoreName, kStoreName);
  transparentBackground = store.value("background/transparent", transparentBackground).toBool();
  textureWidth = store.value("texture/width", textureWidth).toInt();
  textureHeight = store.value("texture/height", textureHeight).toInt();
  recent_ = store.value("recent/files").toStringList();
  // The placement is taken only when a width was stored; the other three window keys then read as
  // 0 if absent.
  if (store.contains("window/width")) {
    window = TWindowPlacement{store.value("window/x").toInt(), store.value("window/y").toInt(),
                              store.value("window/width").toInt(), store.value("window/height").toInt()};
  }
  // Read last so that the limit also trims the list just loaded.
  SetRecentLimit(store.value("recent/limit", recentLimit_).toInt());
}

void TPreferences::Save() const {
  QSettings store(kStoreName, kStoreName);
  store.setValue("background/transparent", transparentBackground);
  store.setValue("texture/width", textureWidth);
  store.setValue("texture/height", textureHeight);
  store.setValue("recent/limit", recentLimit_);
  store.setValue("recent/files", recent_);
  // With no placement no window key is written, so keys stored before are left as they were.
  if (window) {
    for (auto [key, value] : {std::pair{"window/x", window->x}, {"window/y", window->y},
                              {"window/width", window->width}, {"window/height", window->height}}) {
      store.setValue(key, value);
    }
  }
}

void TPreferences::AddRecent(const QString& path) {
  // Removing first moves a listed path to the front instead of listing it twice; [b, a] with a
  // added becomes [a, b].
  recent_.removeAll(path);
  recent_.prepend(path);
  SetRecentLimit(recentLimit_);
}

void TPreferences::SetRecentLimit(int limit) {
  // For example, 30 becomes 20, and -1 becomes 0, which empties the list.
  recentLimit_ = std::clamp(limit, 0, kMostRecent);
  while (recent_.size() > recentLimit_) recent_.removeLast();
}

}  // namespace tessarin
