/*
 * Saves a sheet as a project file and opens one back into a sheet. A save is refused by
 * ProjectRefusal before anything is written, then goes through a TAtomicFile, so the file at the
 * path is replaced only by Commit after every record was written. An open reads the whole file
 * into memory, lets a TProjectReader append the entries, rebases the new entries' file paths on
 * the project's folder and only then links their frames. ProjectSettingsOf reads the settings
 * alone, and failures of save and open reach the user as sheet notices.
 */
#include "files/project_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>

#include "files/file_error.h"
#include "files/name_rules.h"
#include "files/project_record.h"
#include "platform/atomic_file.h"
#include "platform/bytes_stream.h"
#include "platform/file_system.h"

namespace tessarin {
namespace {


// Entries read from the project at path name their files as its folder places them.
void PlaceFiles(const TSheet& sheet, size_t firstNew, const std::string& path) {
  // firstNew is the sheet's count before reading, so only this file's entries are rebased: with 3
  // entries before and 2 read, indices 3 and 4 change. Spacers keep their empty file.
  size_t index = 0;
  for (const auto& entry : sheet.rectList) {
    if (index++ >= firstNew && !entry->file.empty()) entry->file = OutputOfProject(entry->file, path);
  }
}

}  // namespace

std::optional<std::string> ProjectRefusal(const TSheet& sheet) {
  for (const auto& entry : sheet.rectList) {
    // The name is checked before the file path, so a bad name of an entry is reported even when
    // its path is bad too.
    if (const auto reason = RuleBreak(TextRule::ProjectText, entry->name)) {
      return "A project file cannot hold the name " + ShownText(entry->name) + " (" + *reason + ").";
    }
    if (const auto reason = RuleBreak(TextRule::ProjectText, entry->file)) {
      return "A project file cannot hold the file path " + ShownText(entry->file) + " of the entry " +
             ShownText(entry->name) + " (" + *reason + ").";
    }
  }
  return std::nullopt;
}

bool WriteProjectRecords(const TSheet& sheet, std::ostream& out, const std::string& path,
                         const TExportSettings& settings) {
  // Copies the sheet's entries into a vector, so that both overloads share one writer.
  return WriteProjectRecords(std::vector<RectPtr>(sheet.rectList.begin(), sheet.rectList.end()), out, path, settings);
}

bool WriteProjectRecords(const std::vector<RectPtr>& entries, std::ostream& out, const std::string& path,
                         const TExportSettings& settings) {
  // all_of stops at the first record that fails, so no record after it is written.
  const bool written = std::all_of(entries.begin(), entries.end(),
                                   [&](const RectPtr& entry) { return SaveRecord(*entry, out, path); });
  // Default settings with no effects, pivots or nine-slices write no settings record, which a
  // reader takes as default settings again.
  const bool settingsNeeded = !settings.IsDefault() || NeedsSettingsRecord(entries);
  return written && (!settingsNeeded || SaveSettingsRecord(settings, entries, out));
}

TProjectOutcome SaveProjectFile(const TSheet& sheet, const std::string& path, const TExportSettings& settings) {
  // An empty path, complete false and no settings.
  const TProjectOutcome failed;
  if (const auto refusal = ProjectRefusal(sheet)) {
    sheet.GetNotices().Notice("Save Failed: " + *refusal, false);
    return failed;
  }
  TAtomicFile file(path);
  if (!file.Created()) {
    sheet.GetNotices().Notice("Save Failed: Cannot create file: " + path + ": " + file.Failure(), false);
    return failed;
  }
  const bool written = WriteProjectRecords(sheet, file.Stream(), path, settings);
  // When writing failed, Commit is never called, so the file at the path is not replaced.
  if (!written || !file.Commit()) {
    // Failure can be empty; then no ": " is appended.
    const std::string reason = file.Failure().empty() ? "" : ": " + file.Failure();
    sheet.GetNotices().Notice("Save Failed: Cannot write file: " + path + reason, false);
    return failed;
  }
  return {path, true, std::nullopt};
}

TProjectOutcome OpenProjectFile(TSheet& sheet, const std::string& path) {
  // Read whole through ReadWholeFile, which refuses a pipe or device at once
  // instead of waiting on it between a check and the open.
  TFailable<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  if (!bytes) {
    sheet.GetNotices().Notice("Open Failed: " + path + ": " + bytes.Reason(), false);
    return {};
  }
  TBytesStream in(std::move(*bytes));
  TProjectReader reader(sheet);
  // Taken before reading, since ReadRecords appends to the sheet.
  const size_t firstNew = sheet.rectList.Count();
  const std::optional<std::string> failure = ReadRecords(reader, in);
  if (failure) sheet.GetNotices().Notice("Error Reading File: " + path + ": " + *failure, false);
  // Runs even after a failure, so the entries read before it are rebased and linked as well.
  PlaceFiles(sheet, firstNew, path);
  reader.LinkFrames();
  return {path, !failure, reader.Settings()};
}

std::optional<TExportSettings> ProjectSettingsOf(const std::string& path) {
  TFailable<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  TBytesStream in(std::move(*bytes));
  try {
    return TProjectReader::PeekSettings(in);
  } catch (const TFileError&) {
    return std::nullopt;
  }
}

std::optional<std::string> ReadRecords(TProjectReader& reader, std::istream& in) {
  try {
    reader.ReadAll(in);
  } catch (const TFileError& error) {
    return error.what();
  } catch (const std::bad_alloc&) {
    // Running out of memory while decoding becomes a reason like a damaged record, instead of
    // leaving the open.
    return "a picture is too large for the memory left";
  }
  return std::nullopt;
}

}  // namespace tessarin
