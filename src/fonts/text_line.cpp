/*
 * Lays out a line of text at whole-pixel pen positions and composites the glyphs' coverage onto an
 * alpha canvas; the penX values from LayOutLine are relative to the x given to DrawLine.
 */
#include "fonts/text_line.h"

namespace tessarin {

std::vector<TLineGlyph> LayOutLine(const TMIFont& font, std::u32string_view text, bool kerning) {
  std::vector<TLineGlyph> line;
  int pen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    std::optional<TGlyphImage> glyph = font.Glyph(text[i]);
    if (!glyph) continue;
    // Kerns against the last placed glyph, so an unrenderable character between two others is
    // ignored for the pair.
    if (kerning && !line.empty()) pen += font.Kerning(line.back().code, text[i]);
    // Read before *glyph is moved into the line.
    const int advance = glyph->advance;
    line.push_back({text[i], pen, std::move(*glyph)});
    pen += advance;
  }
  return line;
}

void DrawLine(TPixmap& canvas, const std::vector<TLineGlyph>& line, int x, int baseline) {
  for (const TLineGlyph& placed : line) {
    const TPixmap& coverage = placed.glyph.coverage;
    const int left = x + placed.penX + placed.glyph.left, top = baseline - placed.glyph.top;
    for (int row = 0; row < coverage.Height(); ++row) {
      for (int col = 0; col < coverage.Width(); ++col) {
        const int cx = left + col, cy = top + row;
        if (cx < 0 || cy < 0 || cx >= canvas.Width() || cy >= canvas.Height()) continue;
        uint8_t& under = canvas.Row(cy)[cx];
        under = CoverOver(coverage.Row(row)[col], under);
      }
    }
  }
}

}  // namespace tessarin
