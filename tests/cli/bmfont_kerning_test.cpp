/*
 * Checks that the kerning pairs the packer writes into a BMFont match what HarfBuzz shaping of a
 * sample line gives each character pair, for three font and size pairs. ShapedKerning shapes the
 * line over a FreeType face and turns each glyph's extra advance into whole pixels. The fixture's
 * Written packs the parameter font into a .fnt and reads it back with ReadBmFontText. The fonts
 * are read from fixed system paths.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "bmfont_reader.h"
#include "cli_fixture.h"
#include "support/latin1.h"

namespace tessarin {
namespace {

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const std::string kLine = "AVATAR Typography, Wolf. Привет, мир! Γειά σου κόσμε. LT Yo P. Fa";

// What HarfBuzz's shaping of the whole line moves each glyph by beyond the
// advance of the glyph before it, in whole pixels, keyed by the character pair.
std::map<std::pair<int, int>, int> ShapedKerning(const std::string& path, int size, const std::string& text) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
  EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, size), 0);
  hb_font_t* font = hb_ft_font_create_referenced(face);
  hb_buffer_t* buffer = hb_buffer_create();
  // A length of -1 makes HarfBuzz read up to the terminating zero.
  hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
  // HarfBuzz picks script and direction from the text itself, so the mixed Latin, Cyrillic and
  // Greek line needs no settings.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
  const std::vector<uint32_t> codes = *CodePoints(text);
  // Indexing codes by glyph below needs exactly one glyph per code point, with no ligatures or
  // merged clusters.
  EXPECT_EQ(count, codes.size());
  std::map<std::pair<int, int>, int> kerning;
  for (unsigned i = 1; i < count; ++i) {
    // The shaped advance minus the glyph's plain advance is the kerning, in 26.6 fixed point.
    // Dividing by 64 and rounding half away from zero gives -128 → -2 and -96 → -2.
    const int moved = places[i - 1].x_advance - hb_font_get_glyph_h_advance(font, glyphs[i - 1].codepoint);
    // Keyed by (previous, current) code point; a pair that occurs twice in the line keeps its
    // later value.
    kerning[{static_cast<int>(codes[i - 1]), static_cast<int>(codes[i])}] =
        static_cast<int>(std::lround(moved / 64.0));
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return kerning;
}

class BmFontKerningTest : public CliTest, public ::testing::WithParamInterface<std::pair<std::string, int>> {
 protected:
  TBmFont Written(bool kerning) {
    PackOptions options;
    options.fonts = {{GetParam().first, GetParam().second}};
    options.output = Out("font.png");
    options.format = "bmfont";
    options.atlas.autoSize = true;
    options.atlas.maxSize = 4096;
    options.fontLayout = GlyphShape::Glyphs;
    options.kerning = kerning;
    // The ranges cover ASCII, Greek and Cyrillic, so every character of kLine gets a glyph.
    options.charRanges = "32-126,0x370-0x3FF,0x400-0x4FF";
    EXPECT_EQ(Run(options), kExitDone);
    return ReadBmFontText(ReadBytes(Out("font.fnt")));
  }
};

// Every pair of the line kerns in the BMFont by what HarfBuzz's shaping of
// the line gives it, and the font has such pairs; --no-kerning writes none.
TEST_P(BmFontKerningTest, PairsKernAsTheShapedLine) {
  const TBmFont font = Written(true);
  const auto shaped = ShapedKerning(GetParam().first, GetParam().second, kLine);
  int kerned = 0;
  for (const auto& [pair, amount] : shaped) {
    const auto written = font.kernings.find(pair);
    // A pair the font does not write counts as 0, so pairs that shape to zero pass whether they
    // are left out or written as 0.
    EXPECT_EQ(written == font.kernings.end() ? 0 : written->second, amount)
        << Utf8Of(pair.first) << Utf8Of(pair.second);
    if (amount != 0) ++kerned;
  }
  // At least five pairs that are not zero make sure the check cannot pass on a line that has no
  // kerning at all.
  EXPECT_GE(kerned, 5);
  EXPECT_TRUE(Written(false).kernings.empty());
}

INSTANTIATE_TEST_SUITE_P(Fonts, BmFontKerningTest,
                         ::testing::Values(std::pair{kSans, 26}, std::pair{kSerif, 21}, std::pair{kSans, 64}));

}  // namespace
}  // namespace tessarin
