/*
 * Compares the sheet's entries with their files on disk through the times kept by TDiskLook.
 * LookAgain records each file's time and returns the changed files as news. EntriesToReload picks
 * entries whose file in the news has another time than the entry's, MarkEntries sets each entry's
 * disk state from the last look, and FindRenames matches missing entries to new files by time and
 * pixels. TimeOf answers only for files that LookAgain has looked at, so the others see nothing of
 * a file until a look takes it in.
 */
#include "sheet/disk_check.h"

#include "platform/file_system.h"
#include "platform/image_io.h"
#include "sheet/nine_patch.h"

namespace tessarin {
namespace {

double TimeOnDisk(const std::string& file) {
  const auto stamp = FileStampOf(file);
  // A file with no stamp reads as kGone.
  return stamp ? stamp->ModTime() : TDiskLook::kGone;
}

// The picture as read from the entry's file, before any effects; null when not kept.
ImagePtr PictureAsRead(const TRect& entry) {
  if (entry.savedEffects) return nullptr;
  // Null when savedEffects is set; otherwise the last undo picture, or img when there is no undo.
  return entry.undo.empty() ? entry.img : entry.undo.back();
}

bool SamePixels(const TPixmap& a, const TPixmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.ReadPixel(x, y) != b.ReadPixel(x, y)) return false;
    }
  }
  return true;
}

bool IsRenameOf(const TRect& entry, const TImageFile& file) {
  // Times are compared exactly, as doubles: a file whose time differs by any amount is never a
  // rename.
  if (TimeOnDisk(file.path) != entry.lastMod) return false;
  const ImagePtr read = PictureAsRead(entry);
  if (!read) return true;  // the time alone must tell
  ImagePtr found = LoadImage(file.path);
  // A nine-patch entry holds its file's picture without the marked border.
  if (found && IsNinePatchFile(file.path)) found = ReadNinePatch(found->Lock()).ValueOr({}).picture;
  // found is null when loading failed or the nine-patch could not be read, and then there is no
  // match.
  return found && SamePixels(read->Lock(), found->Lock());
}

}  // namespace

std::set<std::string> TDiskLook::LookAgain(const std::set<std::string>& files) {
  std::set<std::string> news;
  for (const auto& file : files) {
    const double time = TimeOnDisk(file);
    // try_emplace adds only a file never seen, and the kept time is then set either way, so a
    // change is news once. For example, times 5, 5 and 7 at three looks give news at the first and
    // third.
    const auto [kept, added] = times_.try_emplace(file, time);
    if (added || kept->second != time) news.insert(file);
    kept->second = time;
  }
  return news;
}

std::set<std::string> TDiskLook::Unseen(const TSheet& sheet) const {
  std::set<std::string> files;
  for (const auto& entry : sheet.rectList) {
    // Entries without a file are skipped.
    if (!entry->file.empty() && times_.count(entry->file) == 0) files.insert(entry->file);
  }
  return files;
}

std::optional<double> TDiskLook::TimeOf(const std::string& file) const {
  const auto kept = times_.find(file);
  if (kept == times_.end()) return std::nullopt;
  return kept->second;
}

std::vector<RectPtr> EntriesToReload(const TSheet& sheet, const TDiskLook& look, const std::set<std::string>& news) {
  std::vector<RectPtr> entries;
  for (const auto& entry : sheet.rectList) {
    // A file not in the news is skipped even when its time differs from the entry's, so a reload
    // the user undid is not made again until the file changes again.
    if (news.count(entry->file) == 0 || entry->CarriesEffects()) continue;
    const double time = look.TimeOf(entry->file).value_or(TDiskLook::kGone);
    // A gone file is not reloaded; MarkEntries shows it as Missing instead.
    if (time != TDiskLook::kGone && time != entry->lastMod) entries.push_back(entry);
  }
  return entries;
}

bool MarkEntries(TSheet& sheet, const TDiskLook& look) {
  bool marked = false;
  for (const auto& entry : sheet.rectList) {
    // An entry with no file, or with a file never looked at, keeps the disk state it had.
    const std::optional<double> time = entry->file.empty() ? std::nullopt : look.TimeOf(entry->file);
    if (!time) continue;
    const DiskState state = *time == TDiskLook::kGone    ? DiskState::Missing
                            : *time != entry->lastMod ? DiskState::Changed
                                                      : DiskState::Same;
    // Compared before the assignment, so marked tells whether any entry's state changed.
    marked = marked || state != entry->disk;
    entry->disk = state;
  }
  return marked;
}

std::vector<TRenamedFile> FindRenames(const TSheet& sheet, const TDiskLook& look,
                                      const std::vector<TImageFile>& newFiles) {
  std::vector<TRenamedFile> renames;
  // taken keeps one file from being matched to two entries. The break gives each entry the first
  // matching file in newFiles order.
  std::vector<bool> taken(newFiles.size(), false);
  for (const auto& entry : sheet.rectList) {
    // Only entries whose file was looked at and found gone are tried; a file never looked at gives
    // nothing, which is not equal to kGone.
    if (entry->file.empty() || look.TimeOf(entry->file) != TDiskLook::kGone) continue;
    for (size_t i = 0; i < newFiles.size(); ++i) {
      if (taken[i] || !IsRenameOf(*entry, newFiles[i])) continue;
      taken[i] = true;
      renames.push_back({entry, newFiles[i]});
      break;
    }
  }
  return renames;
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
  // The comma is added only when the missing count came first.
  if (changed > 0) text += (text.empty() ? "" : ", ") + std::to_string(changed) + " changed on disk";
  return text;
}

}  // namespace tessarin
