#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/draw_surface.h"

namespace tessarin {

class TMIFont;
using FontPtr = std::shared_ptr<TMIFont>;

// One glyph rendered, and where it sits against the pen on the baseline.
struct TGlyphImage {
  TPixmap coverage;  // 8-bit alpha; empty for a glyph without pixels, such as the space
  int left = 0;      // from the pen to the coverage's left edge
  int top = 0;       // from the baseline up to the coverage's top edge
  int advance = 0;   // how far the pen moves, rounded to whole pixels
};

// A TrueType or OpenType font file loaded at one pixel size, with its family and
// style names, its text measures and its glyphs drawn as coverage.
class TMIFont {
 public:
  static constexpr int SMOOTH = 4;  // style flag: anti-aliased glyphs
  // Larger sizes are refused: the 95 glyph cells of a font would take gigabytes.
  static constexpr int MAXSIZE = 512;

  // The font file at url at the pixel size; SMOOTH in style asks for
  // anti-aliasing, else glyphs are all or nothing. Null when the file is no
  // font that can be read, or the size is below 1 or above MAXSIZE.
  static FontPtr Load(const std::string& url, int size, int style);
  virtual ~TMIFont() = default;

  std::string fname;  // family name stored in the file
  std::string sname;  // style name stored in the file
  std::string url;    // the file it was loaded from
  int size = 0;       // the pixel size it was loaded at

  // The advance of the UTF-8 text in whole pixels: each character's advance truncated.
  virtual int TextWidth(const std::string& text) const = 0;
  // The font's line height in whole pixels, the same for every character.
  virtual int TextHeight() const = 0;
  // From the top of the line box down to the baseline, whole pixels.
  virtual int Ascender() const = 0;
  // Draws the UTF-8 text in the surface's current colour with the top-left of
  // its line box at (x, y).
  virtual void DrawText(DrawSurface& surface, const std::string& text, int x, int y) const = 0;
  // Whether the font has a glyph of its own for the character (not the missing-glyph box).
  virtual bool HasGlyph(char32_t code) const = 0;
  // The character's glyph as DrawText renders it; nothing when the font cannot render it.
  virtual std::optional<TGlyphImage> Glyph(char32_t code) const = 0;
  // How much the font's shaping moves the second character against the first
  // beyond the first one's advance (its kerning), rounded to whole pixels.
  virtual int Kerning(char32_t first, char32_t second) const = 0;
};

// Draws text so that the point (handleX, handleY) of its box lands on (x, y).
void DrawTextStyled(DrawSurface& surface, const TMIFont& font, const std::string& text, int x, int y, int handleX,
                    int handleY);

}  // namespace tessarin
