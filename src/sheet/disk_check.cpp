#include "sheet/disk_check.h"

#include "platform/file_system.h"

namespace tessarin {
namespace {

DiskState StateOnDisk(const TRect& entry) {
  const auto stamp = FileStampOf(entry.file);
  if (!stamp) return DiskState::Missing;
  return stamp->ModTime() == entry.lastMod ? DiskState::Same : DiskState::Changed;
}

}  // namespace

TDiskCheck CheckFiles(TSheet& sheet, const std::set<std::string>& files) {
  TDiskCheck check;
  for (const auto& entry : sheet.rectList) {
    if (entry->file.empty() || files.count(entry->file) == 0) continue;
    DiskState state = StateOnDisk(*entry);
    if (state == DiskState::Changed && entry->undo.empty()) {
      check.reload.push_back(entry);
      state = DiskState::Same;
    }
    check.marked = check.marked || state != entry->disk;
    entry->disk = state;
  }
  return check;
}

std::string DiskMark(const TRect& entry) {
  switch (entry.disk) {
    case DiskState::Missing: return " (missing on disk)";
    case DiskState::Changed: return " (changed on disk)";
    case DiskState::Same: break;
  }
  return "";
}

std::string DiskStatusText(const TSheet& sheet) {
  int missing = 0, changed = 0;
  for (const auto& entry : sheet.rectList) {
    missing += entry->disk == DiskState::Missing;
    changed += entry->disk == DiskState::Changed;
  }
  std::string text;
  if (missing > 0) text = std::to_string(missing) + " missing on disk";
  if (changed > 0) text += (text.empty() ? "" : ", ") + std::to_string(changed) + " changed on disk";
  return text;
}

}  // namespace tessarin
