#include "fonts/glyph_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fonts/font_layout.h"
#include "fonts/text_line.h"
#include "freetype_reference.h"
#include "sheet/pixel_checks.h"

namespace tessarin {
namespace {

// How many pixels of two pictures of one size differ.
int DifferingPixels(const TPixmap& a, const TPixmap& b) {
  int differ = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) differ += a.ReadPixel(x, y) != b.ReadPixel(x, y);
  }
  return differ;
}

const std::string kSerif = kDejaVu + "DejaVuSerif.ttf";
const std::u32string kSample = U"AVATAR Typography, Wolf. Привет, мир! Γειά σου κόσμε";

struct SampleCase {
  std::string font;
  int size;
  GlyphShape shape;
  bool kerning;
};

// A line drawn from a laid-out set's pictures and marks, as the font dialog's
// sample shows it, is the font's own layout of the line, in cells and tight
// glyphs, kerned or not.
TEST(GlyphLineTest, SampleFromTheGlyphsIsTheFontsLayout) {
  for (const SampleCase& c : {SampleCase{kSans, 26, GlyphShape::Glyphs, true},
                              SampleCase{kSans, 17, GlyphShape::Cells, true},
                              SampleCase{kSerif, 30, GlyphShape::Cells, false},
                              SampleCase{kSerif, 21, GlyphShape::Glyphs, false}}) {
    SilentNotices silent;
    TSheet sheet(silent, 1);
    TFontLayout layout;
    layout.layoutFont = TMIFont::Load(c.font, c.size, TMIFont::SMOOTH);
    ASSERT_TRUE(layout.layoutFont);
    layout.characters = {kSample.begin(), kSample.end()};
    std::sort(layout.characters.begin(), layout.characters.end());
    layout.characters.erase(std::unique(layout.characters.begin(), layout.characters.end()), layout.characters.end());
    layout.shape = c.shape;
    layout.kerning = c.kerning;
    layout.cellWidth = layout.cellHeight = 2 * c.size;
    const RectPtr root = layout.LayOutGlyphs(sheet);
    ASSERT_TRUE(root);

    const std::vector<TLineGlyph> line = LayOutLine(*layout.layoutFont, kSample, c.kerning);
    const int width = line.back().penX + line.back().glyph.advance + 2 * c.size, height = 4 * c.size;
    TPixmap expected(width, height, PixelFormat::Alpha8), drawn(width, height, PixelFormat::Alpha8);
    DrawLine(expected, line, c.size, 2 * c.size);
    DrawGlyphLine(drawn, *root, kSample, c.kerning, c.size, 2 * c.size);
    EXPECT_EQ(DifferingPixels(drawn, expected), 0) << c.font << " " << c.size;
  }
}

}  // namespace
}  // namespace tessarin
