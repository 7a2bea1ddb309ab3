#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/export_settings.h"
#include "sheet/sheet.h"

namespace tessarin {

class TProjectReader;

// The file filter of the project requesters.
inline constexpr const char* kProjectFilter = "Tessarin Project Files:tsp;All Files:*";

// What saving or opening a project did.
struct TProjectOutcome {
  std::string path;                         // the file saved or opened; empty when none
  bool complete = false;                    // every record was written or read
  std::optional<TExportSettings> settings;  // the export settings an opened file keeps; nothing when it keeps none
};

// Why a project file cannot hold the sheet exactly: the first entry whose name
// or file path holds what a byte-per-character text cannot, so that a save
// never maps two names onto one and loses a set. Nothing when it can.
std::optional<std::string> ProjectRefusal(const TSheet& sheet);

// Writes the record of every entry of the sheet, in sheet order, for a project
// file at path (entries' relative file paths are kept relative to its folder),
// then the export settings and which pictures carry effects, unless the
// settings are the defaults and none does; false when one could not be written.
bool WriteProjectRecords(const TSheet& sheet, std::ostream& out, const std::string& path,
                         const TExportSettings& settings = {});
// The same for entries that are no sheet's (copies taken to be written elsewhere).
bool WriteProjectRecords(const std::vector<RectPtr>& entries, std::ostream& out, const std::string& path,
                         const TExportSettings& settings = {});

// Saves every entry of the sheet, in sheet order, and the export settings as
// the project file at path (not empty). The previous file at the path survives any failure. Failures
// are told through the sheet's notices: "Save Failed: " + ProjectRefusal,
// "Save Failed: Cannot create file: " + path, "Save Failed: Cannot write
// file: " + path, each followed by ": " and the system's reason where there is one.
// The outcome's path is empty, and complete false, unless the whole file was written.
TProjectOutcome SaveProjectFile(const TSheet& sheet, const std::string& path, const TExportSettings& settings = {});

// Appends the entries of the project file at path to the sheet, then rebuilds
// its animation sets. Relative file paths of entries are read as the project's
// folder places them. A record that cannot be read ends the reading with the
// notice "Error Reading File: " + path + ": " and the reason; the entries
// before it stay, and the outcome names the path but is not complete. A file
// that cannot be opened gives "Open Failed: " + path + ": " and the system's
// reason, and changes nothing.
TProjectOutcome OpenProjectFile(TSheet& sheet, const std::string& path);

// Reads records until the end of the stream or the first that fails; why it
// failed, or nothing when none did. A picture too large for the memory left
// fails its record like a damaged one.
std::optional<std::string> ReadRecords(TProjectReader& reader, std::istream& in);

// The export settings the project file at path keeps, read without decoding
// its pictures; nothing when it keeps none or cannot be read (opening it says why).
std::optional<TExportSettings> ProjectSettingsOf(const std::string& path);

}  // namespace tessarin
