#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "sheet/rect.h"

namespace tessarin {

// An entry's animation links: its root and its frames in frame order.
struct TEntryLinks {
  RectPtr entry;
  std::weak_ptr<TRect> parent;
  std::vector<RectPtr> frames;

  static TEntryLinks Capture(const RectPtr& entry);
  void Restore() const;
};

// An entry's picture with its size, file time and the pictures stacked for its own undo.
struct TEntryPicture {
  RectPtr entry;
  ImagePtr img;
  std::deque<ImagePtr> undo;
  int w = 0;
  int h = 0;
  double lastMod = 0;
  bool savedEffects = false;

  static TEntryPicture Capture(const RectPtr& entry);
  void Restore() const;
};

// An entry's pivot and nine-slice data.
struct TEntryMarks {
  RectPtr entry;
  std::optional<TPivot> pivot;
  std::optional<TNineSlice> nineSlice;

  static TEntryMarks Capture(const RectPtr& entry) { return {entry, entry->pivot, entry->nineSlice}; }
  void Restore() const {
    entry->pivot = pivot;
    entry->nineSlice = nineSlice;
  }
};

// State::Capture for each entry.
template <typename State>
std::vector<State> CaptureAll(const std::vector<RectPtr>& entries) {
  std::vector<State> states;
  states.reserve(entries.size());
  for (const auto& entry : entries) states.push_back(State::Capture(entry));
  return states;
}

template <typename State>
void RestoreAll(const std::vector<State>& states) {
  for (const auto& state : states) state.Restore();
}

}  // namespace tessarin
