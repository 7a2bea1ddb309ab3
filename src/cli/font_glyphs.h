#pragma once

#include "cli/pack_options.h"
#include "platform/notices.h"
#include "sheet/sheet.h"

namespace tessarin {

// Adds the glyph cells of every --font, each font as one set, in the order
// given, at --font-size in the --cell size or the size fitted to the font. A
// font whose characters do not all fit the cell is added with a notice listing
// them. False, after a notice naming the file, when a font cannot be loaded or
// its fitted cells are too large; the fonts before it stay added.
bool AddFontGlyphs(TSheet& sheet, const PackOptions& options, Notices& notices);

}  // namespace tessarin
