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

// Reads records until the end of the file or the first that fails; true when none failed.
// A picture too large for the memory left fails its record like a damaged one.
bool ReadRecords(TProjectReader& reader, std::istream& in) {
  try {
    reader.ReadAll(in);
  } catch (const TFileError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> ProjectRefusal(const TSheet& sheet) {
  for (const auto& entry : sheet.rectList) {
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

bool WriteProjectRecords(const TSheet& sheet, std::ostream& out, const TExportSettings& settings) {
  const bool entries = std::all_of(sheet.rectList.begin(), sheet.rectList.end(),
                                   [&out](const RectPtr& entry) { return SaveRecord(*entry, out); });
  return entries && (settings.IsDefault() || SaveSettingsRecord(settings, out));
}

TProjectOutcome SaveProjectFile(const TSheet& sheet, const std::string& path, const TExportSettings& settings) {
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
  const bool written = WriteProjectRecords(sheet, file.Stream(), settings);
  if (!written || !file.Commit()) {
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
    sheet.GetNotices().Notice("Open Failed: " + path, false);
    return {};
  }
  TBytesStream in(std::move(*bytes));
  TProjectReader reader(sheet);
  const bool complete = ReadRecords(reader, in);
  if (!complete) sheet.GetNotices().Notice("Error Reading File: " + path, false);
  reader.LinkFrames();
  return {path, complete, reader.Settings()};
}

}  // namespace tessarin
