#include "document/entry_commands.h"

#include <algorithm>

#include "effects/apply_effect.h"
#include "sheet/animation_sets.h"
#include "sheet/split_image.h"

namespace tessarin {
namespace {

// The entry followed by its frames.
std::vector<RectPtr> WithFrames(const RectPtr& entry) {
  std::vector<RectPtr> entries{entry};
  if (entry) entries.insert(entries.end(), entry->aList.begin(), entry->aList.end());
  return entries;
}

// Reads the entries' pictures again as one step; false when none changed.
bool Reload(TDocument& document, const std::string& stepName, const std::vector<RectPtr>& entries) {
  return document.ChangePictures(stepName, entries, [&entries](TSheet& sheet) {
    bool changed = false;
    for (const auto& entry : entries) {
      const ImagePtr old = entry->img;
      sheet.ReloadImage(entry);
      changed = changed || entry->img != old;
    }
    return changed;
  });
}

// The entries of the sheet among entries, in sheet order.
std::vector<RectPtr> InSheetOrder(const TSheet& sheet, const std::vector<RectPtr>& entries) {
  std::vector<RectPtr> ordered;
  for (const auto& entry : sheet.rectList) {
    if (std::find(entries.begin(), entries.end(), entry) != entries.end()) ordered.push_back(entry);
  }
  return ordered;
}

// The selected entries an effect runs over: a frame whose root is selected is the root's to
// process, and of several, only those with pictures.
std::vector<RectPtr> EffectTargets(const TSheet& sheet) {
  std::vector<RectPtr> selected;
  for (const auto& entry : sheet.rectList) {
    const RectPtr root = entry->Parent();
    if (entry->selected && !(root && root->selected)) selected.push_back(entry);
  }
  if (selected.size() > 1) std::erase_if(selected, [](const RectPtr& entry) { return entry->Status() == TRect::RECT; });
  return selected;
}

}  // namespace

bool AttachFrame(TDocument& document, const RectPtr& frame) {
  const RectPtr root = document.Sheet().FindSelected();
  std::vector<RectPtr> entries;
  for (const RectPtr& entry : {frame, root}) {
    if (entry) entries.push_back(entry);
  }
  return document.ChangeLinks("Attach", entries, [&frame](TSheet& sheet) { return tessarin::AttachFrame(sheet, frame); });
}

bool DetachFrame(TDocument& document, const RectPtr& frame) {
  std::vector<RectPtr> entries;
  if (frame) entries = {frame};
  if (RectPtr root = frame ? frame->Parent() : nullptr) entries.push_back(root);
  return document.ChangeLinks("Detach", entries, [&frame](TSheet& sheet) { return tessarin::DetachFrame(sheet, frame); });
}

bool DetachAllFrames(TDocument& document, const RectPtr& root) {
  return document.ChangeLinks("Detach All", root ? WithFrames(root) : std::vector<RectPtr>{},
                              [&root](TSheet& sheet) { return tessarin::DetachAllFrames(sheet, root); });
}

bool MoveFrame(TDocument& document, const RectPtr& frame, int direction) {
  const RectPtr root = frame ? frame->Parent() : nullptr;
  if (!root) return false;
  return document.ChangeLinks(direction < 0 ? "Move Frame Up" : "Move Frame Down", {root}, [&](TSheet&) {
    return (direction < 0 ? MoveFrameUp(frame) : MoveFrameDown(frame)) != 0;
  });
}

bool ApplyEffect(TDocument& document, TFilter& effect) {
  const std::vector<RectPtr> targets = EffectTargets(document.Sheet());
  std::vector<RectPtr> entries;
  for (const auto& target : targets) {
    const auto withFrames = WithFrames(target);
    entries.insert(entries.end(), withFrames.begin(), withFrames.end());
  }
  return document.ChangePictures("Apply Effect", entries, [&](TSheet& sheet) {
    // With nothing to work on, the effect says so as it does for a spacer.
    if (targets.empty()) return tessarin::ApplyEffect(sheet, effect);
    bool applied = false;
    for (const auto& target : targets) applied = ApplyEffectTo(sheet, target, effect) || applied;
    return applied;
  });
}

bool RemoveEntries(TDocument& document, const std::vector<RectPtr>& entries) {
  bool removed = false;
  document.Together("Remove", [&] {
    for (const auto& entry : entries) removed = document.Remove(entry) || removed;
  });
  return removed;
}

bool MoveEntries(TDocument& document, const std::vector<RectPtr>& entries, int direction) {
  std::vector<RectPtr> ordered = InSheetOrder(document.Sheet(), entries);
  if (ordered.empty()) return false;
  // The entry nearest the end moved toward goes first, so that the others follow it as a block.
  if (direction > 0) std::reverse(ordered.begin(), ordered.end());
  const auto& list = document.Sheet().rectList;
  const RectPtr& atEnd = direction < 0 ? *list.begin() : *std::prev(list.end());
  if (ordered.front() == atEnd) return false;
  document.Together(direction < 0 ? "Move Up" : "Move Down", [&] {
    for (const auto& entry : ordered) document.MoveEntry(entry, direction);
  });
  return true;
}

bool MoveEntriesBefore(TDocument& document, const std::vector<RectPtr>& entries, const RectPtr& before) {
  const std::vector<RectPtr> moved = InSheetOrder(document.Sheet(), entries);
  const auto isMoved = [&moved](const RectPtr& entry) {
    return std::find(moved.begin(), moved.end(), entry) != moved.end();
  };
  std::vector<RectPtr> order;
  // Put before one of the entries moved, they go before the first entry after it that stays.
  bool placed = false;
  bool reached = false;
  for (const auto& entry : document.Sheet().rectList) {
    reached = reached || entry == before;
    if (isMoved(entry)) continue;
    if (reached && !placed) {
      order.insert(order.end(), moved.begin(), moved.end());
      placed = true;
    }
    order.push_back(entry);
  }
  if (!placed) order.insert(order.end(), moved.begin(), moved.end());
  return document.Reorder("Move", order);
}

bool ReloadImage(TDocument& document, const RectPtr& entry) {
  if (!entry || entry->file.empty()) return false;
  return Reload(document, "Reload", {entry});
}

bool ReloadFromDisk(TDocument& document, const std::vector<RectPtr>& entries) {
  return Reload(document, "Reload from disk", entries);
}

bool UndoPicture(TDocument& document, const RectPtr& entry) {
  if (!entry || entry->undo.empty()) return false;
  return document.ChangePictures("Undo Picture", {entry}, [&entry](TSheet&) {
    entry->PopUndo();
    return true;
  });
}

RectPtr Duplicate(TDocument& document, const RectPtr& entry) {
  const auto added = document.AddEntries("Duplicate", [&entry](TSheet& sheet) { sheet.Duplicate(entry); });
  return added.empty() ? nullptr : added.front();
}

RectPtr Split(TDocument& document, const RectPtr& entry, int cellWidth, int cellHeight, bool keepSet) {
  const auto added = document.AddEntries(keepSet ? "Split And Attach" : "Split", [&](TSheet& sheet) {
    const RectPtr root = SplitImage(sheet, entry, cellWidth, cellHeight);
    // Splitting apart leaves each cell on its own; one cell alone has no frames to detach, which is said.
    if (root && !keepSet) tessarin::DetachAllFrames(sheet, root);
  });
  return added.empty() ? nullptr : added.front();
}

}  // namespace tessarin
