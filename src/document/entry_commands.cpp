#include "document/entry_commands.h"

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
  const RectPtr selected = document.Sheet().FindSelected();
  const std::vector<RectPtr> entries = selected ? WithFrames(selected) : std::vector<RectPtr>{};
  return document.ChangePictures("Apply Effect", entries,
                                 [&effect](TSheet& sheet) { return tessarin::ApplyEffect(sheet, effect); });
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
