#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sheet/sheet.h"

namespace tessarin {

// The modification times the entries' files had when last looked at: what the
// user has been shown of the disk. A change of a file is news once, at the
// look that finds it, so that a reload the user undid is not made again until
// the file changes again.
class TDiskLook {
 public:
  // The time of a file that was not there; no file has it.
  static constexpr double kGone = -1;

  // Looks at the files again; those whose time differs from the last look or
  // that were never looked at (the news).
  std::set<std::string> LookAgain(const std::set<std::string>& files);
  // The files of entries that were never looked at (entries just opened or added).
  std::set<std::string> Unseen(const TSheet& sheet) const;
  // The file's time at the last look: kGone when it was not there, nothing when never looked at.
  std::optional<double> TimeOf(const std::string& file) const;
  // Forgets every look, as for a document opened afresh.
  void Forget() { times_.clear(); }

 private:
  std::map<std::string, double> times_;
};

// The entries whose files the news hold at another time than the entry's:
// those to be read again. An entry whose picture carries applied effects is
// never among them, as a reload would drop the effects.
std::vector<RectPtr> EntriesToReload(const TSheet& sheet, const TDiskLook& look, const std::set<std::string>& news);

// Sets every looked-at entry's disk state from the last look: Missing when its
// file was gone, Changed when the file's time differs from the entry's, else
// Same; true when some entry's state changed.
bool MarkEntries(TSheet& sheet, const TDiskLook& look);

// A missing entry's file found again under a new path and name.
struct TRenamedFile {
  RectPtr entry;
  TImageFile file;
};

// The new pictures that are the files of entries gone missing, renamed: the
// same modification time as the entry's, and the same pixels as the entry's
// picture as it was read (before any effects). Each entry and each file is
// matched at most once.
std::vector<TRenamedFile> FindRenames(const TSheet& sheet, const TDiskLook& look,
                                      const std::vector<TImageFile>& newFiles);

// What the entry list adds to a marked entry's name (" (missing on disk)"); empty when unmarked.
std::string DiskMark(const TRect& entry);

// The status line's count of marked entries ("2 missing on disk, 1 changed on
// disk"); empty when none is marked.
std::string DiskStatusText(const TSheet& sheet);

}  // namespace tessarin
