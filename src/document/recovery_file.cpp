/*
 * Reads and writes recovery files: a mark text, a version, the project and texture paths, then the
 * entries as project records. SnapshotForRecovery copies the sheet's entries and links the copies'
 * frame sets among themselves, apart from the live document. RecoveredProjectPath reads just the
 * header; RecoverDocument loads the whole file, checks the header, then rebuilds the sheet from
 * its records.
 */
#include "document/recovery_file.h"

#include <fstream>
#include <new>
#include <unordered_map>

#include "files/binary_io.h"
#include "files/file_error.h"
#include "files/project_file.h"
#include "files/project_record.h"
#include "platform/atomic_file.h"
#include "platform/bytes_stream.h"
#include "platform/file_system.h"
#include "support/latin1.h"

namespace tessarin {
namespace {

// The first text of every recovery file, then its version.
constexpr const char* kRecoveryMark = "Tessarin recovery";
constexpr int32_t kRecoveryVersion = 1;

// A path as its bytes, whatever characters it holds.
void WritePath(std::ostream& out, const std::string& path) { WriteText(out, FromLatin1(path)); }
// The read side of WritePath; the two conversions must stay paired.
std::string ReadPath(TStreamReader& reader) { return ToLatin1(reader.ReadText()); }

struct TRecoveryHeader {
  std::string projectPath;
  std::string texturePath;
};

// Reads in the order WriteRecoveryFile writes; a wrong mark or version throws TFileError.
TRecoveryHeader ReadHeader(std::istream& in) {
  TStreamReader reader(in);
  if (reader.ReadText() != kRecoveryMark) throw TFileError("not a recovery file");
  if (reader.ReadInt() != kRecoveryVersion) throw TFileError("a recovery file of another version");
  TRecoveryHeader header;
  header.projectPath = ReadPath(reader);
  header.texturePath = ReadPath(reader);
  return header;
}

}  // namespace

TRecoveryState SnapshotForRecovery(const TDocument& document) {
  TRecoveryState state{{}, document.ExportSettings(), document.ProjectPath(), document.TexturePath()};
  const TSheet& sheet = document.Sheet();
  state.entries.reserve(static_cast<size_t>(sheet.rectList.Count()));
  // Maps each live entry to its copy, so that frame links can point at the copies and not at the
  // originals.
  std::unordered_map<const TRect*, RectPtr> copyOf;
  for (const auto& entry : sheet.rectList) {
    auto copy = std::make_shared<TRect>();
    copy->CopyFrom(*entry);
    copy->charW = entry->charW;
    copyOf[entry.get()] = copy;
    state.entries.push_back(std::move(copy));
  }
  // A second pass, once every copy exists, links each root's frames among the copies in frame
  // order; a frame that is not in the sheet's list has no copy and is skipped.
  for (const auto& root : sheet.rectList) {
    for (const auto& frame : root->aList) {
      const auto copy = copyOf.find(frame.get());
      if (copy != copyOf.end()) TSheet::LinkFrame(copyOf[root.get()], copy->second);
    }
  }
  return state;
}

std::optional<std::string> WriteRecoveryFile(const TRecoveryState& state, const std::string& path) {
  TAtomicFile file(path);
  if (!file.Created()) return "Cannot create file: " + path + ": " + file.Failure();
  std::ostream& out = file.Stream();
  WriteText(out, kRecoveryMark);
  WriteInt(out, kRecoveryVersion);
  WritePath(out, state.projectPath);
  WritePath(out, state.texturePath);
  // Entries' files go as the document holds them, not relative to a project
  // folder: the recovery file lies elsewhere.
  const bool written = WriteProjectRecords(state.entries, out, "", state.settings);
  // The failure's detail is appended only when the file reports one.
  if (!written || !file.Commit()) {
    return "Cannot write file: " + path + (file.Failure().empty() ? "" : ": " + file.Failure());
  }
  return std::nullopt;
}

std::optional<std::string> RecoveredProjectPath(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  try {
    // Only the header is read; the records after it are not touched.
    return ReadHeader(in).projectPath;
  } catch (const TFileError&) {
    return std::nullopt;
  }
}

std::optional<std::string> RecoverDocument(TDocument& document, const std::string& path) {
  TFailable<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  if (!bytes) return "Cannot read " + path + ": " + bytes.Reason();
  TBytesStream in(std::move(*bytes));
  TRecoveryHeader header;
  try {
    header = ReadHeader(in);
  } catch (const TFileError& error) {
    return path + ": " + error.what();
  }
  // The document is emptied, keeping its texture, before the records fill its sheet.
  document.Reset(document.Texture());
  TProjectReader reader(document.Sheet());
  const std::optional<std::string> failure = ReadRecords(reader, in);
  // Linked even after a failed read, so the entries read before the fault keep their sets.
  reader.LinkFrames();
  // Settings missing from the file fall back to defaults; the recovered paths are taken and the
  // document is marked unsaved whether or not reading failed.
  document.BecomeUnsaved(reader.Settings().value_or(TExportSettings{}), header.projectPath, header.texturePath);
  if (failure) return path + ": " + *failure;
  return std::nullopt;
}

}  // namespace tessarin
