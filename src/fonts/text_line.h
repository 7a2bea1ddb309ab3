#pragma once

#include <string_view>
#include <vector>

#include "fonts/mi_font.h"
#include "platform/pixmap.h"

namespace tessarin {

// A glyph of a line where the font's layout puts it.
struct TLineGlyph {
  char32_t code = 0;
  int penX = 0;  // the pen's position on the baseline, from the line's start
  TGlyphImage glyph;
};

// The font's own layout of one line of text: the pen starts at 0 on the
// baseline and, after each character, moves by its advance rounded to whole
// pixels, and before each character after the first by the pair's kerning
// (with kerning set) in whole pixels; each glyph's coverage lies at
// (pen + left, baseline - top). Characters the font cannot render are skipped.
// This is what bitmap-font engines reproduce from a descriptor's whole-pixel numbers.
std::vector<TLineGlyph> LayOutLine(const TMIFont& font, std::u32string_view text, bool kerning);

// Lays the glyphs' coverage onto an 8-bit alpha canvas with the line starting
// at (x, baseline), each over what lies beneath as white drawn with alpha
// blending covers it; pixels outside the canvas are dropped.
void DrawLine(TPixmap& canvas, const std::vector<TLineGlyph>& line, int x, int baseline);

// Alpha blending of two coverages of white: the source over the destination, rounded.
constexpr uint8_t CoverOver(uint32_t source, uint32_t destination) {
  return static_cast<uint8_t>((source * 255 + destination * (255 - source) + 127) / 255);
}

}  // namespace tessarin
