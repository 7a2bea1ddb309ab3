#pragma once

#include <vector>

#include "layout/prepared_picture.h"
#include "sheet/rect.h"

namespace tessarin {

// Gives every member of each animation set among entries (prepared[i] being
// entries[i]'s picture) the union of the members' boxes, taken in
// whole-picture coordinates and clipped to each picture, so that the frames
// drawn at their anchor never move against each other. Members without pixels
// or without a visible pixel add nothing to the union; a member the union
// misses altogether keeps its own box.
void ShareSetBoxes(const std::vector<RectPtr>& entries, std::vector<TPreparedPicture>& prepared);

}  // namespace tessarin
