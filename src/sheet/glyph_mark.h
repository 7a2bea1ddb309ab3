#pragma once

#include <memory>
#include <vector>

namespace tessarin {

// How much the pen moves between two characters beyond the first one's advance.
struct TKerningPair {
  char32_t first = 0;
  char32_t second = 0;
  int amount = 0;  // whole pixels
  bool operator==(const TKerningPair&) const = default;
};

// What one font at one size tells about every line of its text, shared by all
// the glyphs of its set.
struct TFontMetrics {
  int size = 0;        // the pixel size the glyphs were rendered at
  int lineHeight = 0;  // from one baseline to the next
  int base = 0;        // from the top of the line to its baseline
  std::vector<TKerningPair> kernings;  // in the order of their first, then second character
  bool operator==(const TFontMetrics&) const = default;
};

// Where a glyph's picture sits against the pen, so that text drawn from the
// atlas puts the glyph's pixels where the font lays them out.
struct TGlyphMark {
  char32_t code = 0;
  // The pen's point on the baseline inside the picture, x to the right, y down.
  int originX = 0;
  int originY = 0;
  int advance = 0;  // how far the pen moves after the glyph, whole pixels
  // The picture's size when the origin was taken: an effect that grows the
  // picture on every side moves the origin by half of the growth.
  int pictureW = 0;
  int pictureH = 0;
  std::shared_ptr<const TFontMetrics> font;
  bool operator==(const TGlyphMark&) const = default;

  // The origin in the picture as it is now, w x h.
  int OriginX(int w) const { return originX + (w - pictureW) / 2; }
  int OriginY(int h) const { return originY + (h - pictureH) / 2; }
};

}  // namespace tessarin
