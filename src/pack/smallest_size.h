#pragma once

#include <optional>

#include "pack/texture_size.h"
#include "sheet/sheet.h"

namespace tessarin {

// The smallest power-of-two texture, no side above maxSide, in which a pack run
// with this spacing places every entry of the sheet. Sizes grow from the
// smallest that could hold the entries, doubling the narrower side (the width
// when both are equal) after each size that fails. Packs the sheet at each size
// tried, so that on success it is left packed at the size returned; nothing
// when no size up to maxSide x maxSide holds every entry. With a border, the
// entries are packed inside the texture less border pixels along each edge.
std::optional<TTextureSize> SmallestSize(TSheet& sheet, int spacing, int maxSide, int border = 0);

// Packs the sheet into a texture of the given size less border pixels along
// each edge (places are relative to that inner area); nothing is packed when no
// inner area is left.
void PackWithin(TSheet& sheet, TTextureSize size, int spacing, int border);

}  // namespace tessarin
