#pragma once

#include <string>
#include <vector>

#include "sheet/sheet.h"

namespace tessarin {

// The entries a descriptor lists, in its order: sheet order, each animation root
// followed at once by those of its frames not listed before it. An entry whose
// name is listed already is skipped, so of two entries sharing a name only the
// first reached is listed.
std::vector<RectPtr> ListedEntries(const TSheet& sheet);

// The packed ones of some entries, in order, and how many were not packed.
struct TPackedEntries {
  std::vector<RectPtr> entries;
  int leftOut = 0;
};
TPackedEntries PackedEntries(const std::vector<RectPtr>& entries);

// The texture's file name that a descriptor file names: the descriptor's file
// name without folder and extension, then ".png", as Export names the texture.
std::string TextureName(const std::string& descriptorFile);

}  // namespace tessarin
