#pragma once

#include <iosfwd>
#include <map>
#include <string>

#include "sheet/sheet.h"

namespace tessarin {

// Writes the entry's project record at the stream's position: kind, file,
// lastMod, name, size, place, charW, colour; a frame's root name and 0-based
// frame index; the picture as a PNG at level 5. An entry without a picture is
// written as a spacer record (kind 0), since every other kind carries a
// picture: a spacer root keeps its frames, whose records name it, while a
// spacer that is a frame (the attach command never makes one) is saved unlinked.
// False when the stream failed or the picture could not be encoded.
bool SaveRecord(const TRect& entry, std::ostream& out);

// Root name -> frame index -> frame name, as the frame records of a file gave
// them; indices that no record filled are absent.
using FrameTable = std::map<std::string, std::map<int, std::string>>;

// Reads the records of one project file into a sheet, then rebuilds the
// animation sets among the entries made from that file only.
class TProjectReader {
 public:
  explicit TProjectReader(TSheet& sheet) : sheet_(sheet) {}

  // Reads one record at the stream's position and appends its entry to the
  // sheet (named by the unique-name rule). Throws TFileError, appending nothing,
  // when the record is cut off, holds a length or size the file cannot hold or
  // the limits refuse, or its picture cannot be decoded.
  RectPtr Open(std::istream& in);

  // Links each frame the records named to its root in frame-index order, both
  // looked up by their saved names among this file's entries. A link is skipped
  // when either is missing or it would make an entry a frame of two roots, a
  // frame twice, its own frame, or give a frame frames of its own.
  void LinkFrames() const;

  const FrameTable& Frames() const { return frameTable_; }

 private:

  TSheet& sheet_;
  FrameTable frameTable_;
  std::map<std::string, RectPtr> entryBySavedName_;  // the first record of each name
};

}  // namespace tessarin
