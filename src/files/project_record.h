#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "files/export_settings.h"
#include "sheet/sheet.h"

namespace tessarin {

// Writes the entry's project record at the stream's position: kind, file,
// lastMod, name, size, place, charW, colour; a frame's root name and 0-based
// frame index; the picture as a PNG at level 5. An entry without a picture is
// written as a spacer record (kind 0), since every other kind carries a
// picture: a spacer root keeps its frames, whose records name it, while a
// spacer that is a frame (the attach command never makes one) is saved unlinked.
// False when the stream failed or the picture could not be encoded.
// The entry's file is written as the project at projectFile keeps it (FileForProject).
bool SaveRecord(const TRect& entry, std::ostream& out, const std::string& projectFile = {});

// Writes the record that keeps the export settings, after the entries' records:
// the kind kSettingsKind, which no entry has, and the settings' text
// (SettingsText) as a text of its UTF-8 bytes, followed by one "effects=" line
// with the 0-based index of each entry of the sheet whose picture carries
// applied effects, then the entries' pivots and nine-slices (EntryMarksLines;
// readers before these lines skip them). False when the stream failed.
bool SaveSettingsRecord(const TExportSettings& settings, const std::vector<RectPtr>& entries, std::ostream& out);

// Whether the sheet needs a settings record beside default settings: some
// picture carries effects, or some entry has a pivot or nine-slice data.
bool NeedsSettingsRecord(const std::vector<RectPtr>& entries);

// The kind of the settings record. Entries' kinds are 0 to 6; a file without
// this record (every file written before it existed) has default settings.
inline constexpr int kSettingsKind = 100;

// Root name -> frame index -> frame name, as the frame records of a file gave
// them; indices that no record filled are absent.
using FrameTable = std::map<std::string, std::map<int, std::string>>;

// Reads the records of one project file into a sheet, then rebuilds the
// animation sets among the entries made from that file only.
class TProjectReader {
 public:
  explicit TProjectReader(TSheet& sheet) : sheet_(sheet) {}

  struct TRawRecord;  // one record as read, its picture still encoded

  // Reads the records from the stream's position to its end and appends their
  // entries to the sheet in order (named by the unique-name rule), exactly as
  // reading them one by one would; the pictures of a batch of records are
  // decoded on all cores meanwhile. Throws TFileError, after appending the
  // entries of the records before it, at the first record that is cut off,
  // holds a length or size the file cannot hold or the limits refuse, or
  // whose picture cannot be decoded. The entries that the settings record
  // names as carrying effects are marked so (savedEffects), and those it
  // gives a pivot or nine-slice data get them.
  void ReadAll(std::istream& in);

  // Links each frame the records named to its root in frame-index order, both
  // looked up by their saved names among this file's entries. A link is skipped
  // when either is missing or it would make an entry a frame of two roots, a
  // frame twice, its own frame, or give a frame frames of its own.
  void LinkFrames() const;

  // The export settings of the records from the stream's position to its end,
  // read without decoding a picture; nothing when there are none. Throws
  // TFileError as ReadAll does.
  static std::optional<TExportSettings> PeekSettings(std::istream& in);

  const FrameTable& Frames() const { return frameTable_; }
  // The export settings of the file's settings record; nothing without one.
  const std::optional<TExportSettings>& Settings() const { return settings_; }

 private:
  // Adds the entry of one record whose picture, if it has one, is decoded.
  void Add(const TRawRecord& record, ImagePtr picture);

  TSheet& sheet_;
  FrameTable frameTable_;
  std::map<std::string, RectPtr> entryBySavedName_;  // the first record of each name
  std::vector<RectPtr> entries_;                      // made from this file, in order
  std::optional<TExportSettings> settings_;
};

}  // namespace tessarin
