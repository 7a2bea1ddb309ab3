#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/document.h"

namespace tessarin {

// What a recovery file keeps of a document: the entries as Save writes them,
// how the sheet is exported (with the texture's size and spacing), and where
// the project and its texture belong, so that a recovered document is saved
// where the lost one would have been.
struct TRecoveryState {
  std::vector<RectPtr> entries;  // copies that share the pictures, linked into their sets among themselves
  TExportSettings settings;
  std::string projectPath;
  std::string texturePath;
};

// The document as it stands, taken quickly enough for every step of a large
// sheet: the entries are copied (their pictures, which no step changes in
// place, are shared), so that the state can be written on another thread
// while the document changes.
TRecoveryState SnapshotForRecovery(const TDocument& document);

// Writes the state as a recovery file at path, replacing what was there only
// once the whole file is written. The reason when it could not be; nothing
// when it was written.
std::optional<std::string> WriteRecoveryFile(const TRecoveryState& state, const std::string& path);

// The project path that the recovery file at path keeps, empty for an
// untitled document; nothing when the file is no recovery file.
std::optional<std::string> RecoveredProjectPath(const std::string& path);

// Makes the document the one the recovery file at path keeps: its entries,
// settings and paths, with a fresh history that has no saved point, so that
// the document counts as modified until it is saved. The reason when the file
// cannot be read whole (the document then holds the entries read before the
// fault); nothing when it was.
std::optional<std::string> RecoverDocument(TDocument& document, const std::string& path);

}  // namespace tessarin
