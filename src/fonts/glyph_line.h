#pragma once

#include <string_view>

#include "platform/pixmap.h"
#include "sheet/rect.h"

namespace tessarin {

// Draws a line of text from a glyph set's pictures the way a bitmap-font
// engine draws it from the set's descriptor: the pen starts at x, moves by
// the kerning of each pair (with kerning set) and by each glyph's advance,
// and each glyph's picture lies with its origin on the pen at the baseline.
// The picture's alpha is laid over the 8-bit alpha canvas; characters the set
// has no glyph for are skipped. The root and its frames must carry glyph marks.
void DrawGlyphLine(TPixmap& canvas, const TRect& root, std::u32string_view text, bool kerning, int x, int baseline);

}  // namespace tessarin
