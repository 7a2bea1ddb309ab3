#pragma once

#include <vector>

#include "sheet/sheet.h"

namespace tessarin {

// Add Font makes a glyph set of the 95 printable ASCII characters: the space as
// the root, "!" to "~" as its frames.
inline constexpr int kGlyphFrames = 94;
inline constexpr int kFirstGlyphCode = 32;

// The roots of the sheet's glyph sets in sheet order: roots that, like all
// their frames, carry a glyph mark, as a font's layout makes them; and roots
// without one that have kGlyphFrames frames of the root's cell size, some of
// them with a glyph advance (charW above 0). Not all: the narrowest glyphs of a
// small font advance by 0 whole pixels.
std::vector<RectPtr> GlyphSets(const TSheet& sheet);

}  // namespace tessarin
