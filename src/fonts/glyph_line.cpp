/*
 * Draws text from a glyph set's pictures on an 8-bit alpha canvas: each character's entry is
 * looked up, the pen moves by the pair's kerning from the root's font metrics, the picture's alpha
 * is laid over and the pen advances.
 */
#include "fonts/glyph_line.h"

#include <map>

#include "fonts/text_line.h"

namespace tessarin {
namespace {

// The set's glyphs by character.
std::map<char32_t, const TRect*> GlyphsOf(const TRect& root) {
  std::map<char32_t, const TRect*> glyphs;
  // The root's own glyph goes in first, so a frame with the same character replaces it.
  if (root.glyph) glyphs[root.glyph->code] = &root;
  for (const RectPtr& frame : root.aList) {
    if (frame->glyph) glyphs[frame->glyph->code] = frame.get();
  }
  return glyphs;
}

int KerningOf(const TFontMetrics& font, char32_t first, char32_t second) {
  for (const TKerningPair& pair : font.kernings) {
    if (pair.first == first && pair.second == second) return pair.amount;
  }
  return 0;
}

// Lays the picture's alpha over the canvas with its top-left corner at (left, top).
void LayOver(TPixmap& canvas, const TPixmap& picture, int left, int top) {
  for (int row = 0; row < picture.Height(); ++row) {
    for (int col = 0; col < picture.Width(); ++col) {
      const int cx = left + col, cy = top + row;
      // Pixels falling outside the canvas are dropped, so a picture may hang over any edge.
      if (cx < 0 || cy < 0 || cx >= canvas.Width() || cy >= canvas.Height()) continue;
      uint8_t& under = canvas.Row(cy)[cx];
      under = CoverOver(AlphaOf(picture.ReadPixel(col, row)), under);
    }
  }
}

}  // namespace

void DrawGlyphLine(TPixmap& canvas, const TRect& root, std::u32string_view text, bool kerning, int x, int baseline) {
  if (!root.glyph || !root.glyph->font) return;
  const std::map<char32_t, const TRect*> glyphs = GlyphsOf(root);
  int pen = x;
  // 0 means nothing drawn yet, so the first glyph is never kerned; skipped characters do not break
  // a pair.
  char32_t previous = 0;
  for (const char32_t c : text) {
    const auto found = glyphs.find(c);
    if (found == glyphs.end()) continue;
    const TRect& glyph = *found->second;
    if (kerning && previous != 0) pen += KerningOf(*root.glyph->font, previous, c);
    const TGlyphMark& mark = *glyph.glyph;
    if (glyph.img) {
      LayOver(canvas, glyph.img->Lock().Window(0, 0, glyph.w, glyph.h), pen - mark.OriginX(glyph.w),
              baseline - mark.OriginY(glyph.h));
    }
    pen += mark.advance;
    previous = c;
  }
}

}  // namespace tessarin
