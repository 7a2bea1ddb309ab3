#pragma once

#include "cli/pack_options.h"
#include "platform/notices.h"
#include "sheet/sheet.h"

namespace tessarin {

// Adds the glyphs of every --font, each font as one set, in the order given, at
// its own size or --font-size: the characters of --chars and --chars-file (32
// to 126 without them), as --font-layout cuts them (cells in the --cell size or
// the size fitted to the font), with kerning unless --no-kerning. Characters
// the font lacks are left out and listed in one notice; a font whose cells do
// not hold all its characters is added with a notice listing them. False,
// after a notice naming the file, when a characters file cannot be read, a
// font cannot be loaded, has none of the characters, or its fitted cells are
// too large; the fonts before it stay added.
bool AddFontGlyphs(TSheet& sheet, const PackOptions& options, Notices& notices);

}  // namespace tessarin
