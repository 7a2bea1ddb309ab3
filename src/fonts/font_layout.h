#pragma once

#include <map>
#include <string>
#include <vector>

#include "fonts/mi_font.h"
#include "sheet/sheet.h"

namespace tessarin {

// How glyph pictures are cut: each centred in a cell of one size, or each the
// box of its own pixels.
enum class GlyphShape { Cells, Glyphs };

// The characters 32 to 126, which a font is laid out with unless others are asked for.
std::vector<char32_t> PrintableAscii();

// The layout of a font as glyph pictures, by default the characters 32 to 126
// each centred in a cell of one size. It keeps the font, the size, the cell
// size and the characters from one use to the next, as the font dialog and the
// packer use them.
class TFontLayout {
 public:
  static constexpr int kFirstCode = 32;
  static constexpr int kLastCode = 126;
  static constexpr int kPreviewSize = 512;  // the preview canvas is this many pixels square
  // Larger cells are not laid out: 95 of them would take gigabytes. A font of
  // TMIFont::MAXSIZE pixels fits with room for a tall line.
  static constexpr int kMaxCellSide = 1024;

  FontPtr layoutFont;
  int fontSize = 26;
  int cellWidth = 14;
  int cellHeight = 28;
  std::map<char32_t, int> charWidths;  // advance of each character as the last preview measured it
  std::vector<char32_t> characters = PrintableAscii();  // ascending, each once
  GlyphShape shape = GlyphShape::Cells;
  bool kerning = true;  // the set carries the pairs the font kerns

  // Draws the preview of layoutFont on a kPreviewSize square surface: black,
  // each character white in its cell or, when it is too big for it, a red cell;
  // with autoSize the cell size is first fitted to the font. Records each
  // character's advance in charWidths and returns the status text. Without a
  // font it only clears and returns the empty text.
  std::string PreviewFontCells(DrawSurface& surface, bool autoSize);
  // The characters too big for the cell size, in code order.
  std::string TooBig() const;
  // A new size: the font is loaded again from its file at it, smooth; a font
  // that fails to load leaves the layout without one.
  void SetFontSize(int size);
  // Adds a glyph picture of every character the font has to the sheet, named
  // fname + "_" + code and made unique, each white with the glyph's coverage as
  // alpha, its advance as charW (measured again, so that charWidths always
  // match the font laid out) and a glyph mark placing it against the pen; the
  // lowest character's entry is the root of the others. Returns the root; null
  // (adding nothing) without a font, with a cell side below 1 or above
  // kMaxCellSide when laying out cells, or when the font has none of the characters.
  RectPtr LayOutGlyphs(TSheet& sheet);
  // The characters the font has no glyph for, which LayOutGlyphs leaves out.
  std::vector<char32_t> Missing() const;
  // Fits the cell size to layoutFont: the widest character by the line height,
  // at least 1 x 1. Nothing without a font.
  void FitCells();

 private:
  // Records the advance of every character of layoutFont in charWidths.
  void MeasureWidths();
  // True when the character is wider or the line taller than the cell.
  bool IsTooBig(char32_t code) const;
};

// The cell of w x h for one character, drawn white on black and centred as the
// preview draws it, as a 32-bit RGBA pixmap: white where the glyph reaches, its
// coverage as alpha, transparent black elsewhere. Cells of any size are drawn
// whole, also beyond the preview's size.
TPixmap GlyphPixmap(const TMIFont& font, char32_t code, int w, int h);

}  // namespace tessarin
