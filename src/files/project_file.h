#pragma once

#include <optional>
#include <string>

#include "platform/requesters.h"
#include "sheet/sheet.h"

namespace tessarin {

// What a project command leaves for its caller to show.
struct TProjectOutcome {
  std::string path;                        // the file saved or opened; empty when none
  std::optional<std::string> windowTitle;  // the main window's new title; nothing keeps the old one
  bool repack = false;                     // the sheet needs RefreshSheet(1)
  bool complete = false;                   // every record was written or read
};

// The main window's title for a project path.
std::string ProjectWindowTitle(const std::string& path);

// Saves the project as SaveProjectFile does; an empty path asks for one ("Save
// Project"), and a cancelled requester saves nothing and asks for a title without a path.
TProjectOutcome SaveProject(const TSheet& sheet, Requesters& requesters, const std::string& path);

// Saves every entry of the sheet, in sheet order, as the project file at path
// (not empty). The previous file at the path
// survives any failure. Failures are told through the sheet's notices:
// "Save Failed: Cannot create file: " + path, "Save Failed: Cannot write file: " + path.
// The outcome's path is empty, and complete false, unless the whole file was written.
TProjectOutcome SaveProjectFile(const TSheet& sheet, const std::string& path);

// Asks for a project file ("Open Project") and opens it as OpenProjectFile does.
// A cancelled requester opens nothing and asks for a title without a path and a repack.
TProjectOutcome OpenProject(TSheet& sheet, Requesters& requesters);

// Appends the entries of the project file at path to the sheet, then rebuilds
// its animation sets. A record that cannot be read ends the reading with the
// notice "Error Reading File: " + path; the entries before it stay, and the
// outcome names the path but is not complete. A file that cannot be opened
// gives "Open Failed: " + path and changes nothing.
TProjectOutcome OpenProjectFile(TSheet& sheet, const std::string& path);

}  // namespace tessarin
