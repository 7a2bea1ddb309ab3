#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sheet/sheet.h"

namespace tessarin {

// Appends every frame of the atlas whose descriptor is at path to the sheet as
// an entry holding its whole picture, named as in the atlas (made unique as new
// entries are), and makes each animation a set: the member named like the
// animation, else its first, becomes the root, the others its frames in order;
// a member already in a set stays where it is. Returns the entries added in
// order; nothing, after a serious notice naming the file and the frame, when
// the atlas cannot be read, and then the sheet is unchanged.
std::optional<std::vector<RectPtr>> AddAtlasEntries(TSheet& sheet, const std::string& path);

}  // namespace tessarin
