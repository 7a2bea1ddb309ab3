/*
 * Checks glyph placement end to end. Text drawn with DrawWithEngine from the written BMFont and
 * its texture must match, pixel for pixel, the same line laid out by LayOutLine and drawn by
 * DrawLine. The parameters vary the font (sans, serif, CJK), the size, tight glyphs or cells,
 * kerning, text or XML form, and trimming. The line's characters reach the packer through a
 * strings file; ranges add more characters. Then lineHeight and size from the descriptor are
 * checked against the face.
 */
#include "bmfont_reader.h"
#include "cli_fixture.h"
#include "fonts/text_line.h"
#include "support/latin1.h"

namespace tessarin {
namespace {

const std::string kFonts = "/usr/share/fonts/truetype/";
const std::string kSans = kFonts + "dejavu/DejaVuSans.ttf";
const std::string kSerif = kFonts + "dejavu/DejaVuSerif.ttf";
const std::string kCjk = kFonts + "wqy/wqy-microhei.ttc";

const std::u32string kLatinCyrillicGreek = U"AVATAR Typography, Wolf. Привет, мир! Γειά σου κόσμε";
const std::u32string kCjkLine = U"你好，世界！字体排版";
const std::string kEuropean = "32-126,0x370-0x3FF,0x400-0x4FF";

// Builds UTF-8 one code point at a time through Utf8Of, so that the strings file holds exactly the
// test line.
std::string ToUtf8String(std::u32string_view text) {
  std::string utf8;
  for (const char32_t c : text) utf8 += Utf8Of(c);
  return utf8;
}

struct PlacementCase {
  std::string name;
  std::string font;
  int size;
  std::u32string text;
  GlyphShape layout;
  bool kerning;
  std::string format;  // bmfont or bmfont-xml
  bool trim;
  std::string ranges;  // --chars beside the text's own characters
};

class BmFontPlacementTest : public CliTest, public ::testing::WithParamInterface<PlacementCase> {};

// The line drawn from the written BMFont and texture, as an engine draws it,
// is FreeType's layout of that line pixel for pixel.
TEST_P(BmFontPlacementTest, TextDrawnFromTheFontIsTheFontsOwnLayout) {
  const PlacementCase& c = GetParam();
  PackOptions options;
  options.fonts = {{c.font, c.size}};
  options.output = Out("font.png");
  options.format = c.format;
  options.atlas.autoSize = true;
  options.atlas.maxSize = 4096;
  options.atlas.trim = c.trim;
  options.fontLayout = c.layout;
  options.kerning = c.kerning;
  // Cells with room around every glyph, so that none is cut at its cell's edge.
  options.cell = GlyphCell{c.size * 2, c.size * 2};
  // The strings file gives the packer every character of the line, so every glyph that
  // DrawWithEngine needs is present.
  const std::string strings = dir.NewFile("in/strings.txt");
  WriteBytes(strings, ToUtf8String(c.text) + "\n");
  options.charFiles = {strings};
  options.charRanges = c.ranges;
  ASSERT_EQ(Run(options), kExitDone) << (notices.messages.empty() ? "" : notices.messages.front().text);
  const std::string descriptor = ReadBytes(Out(c.format == "bmfont" ? "font.fnt" : "font.xml"));
  const TBmFont font = c.format == "bmfont" ? ReadBmFontText(descriptor) : ReadBmFontXml(descriptor);
  const TPixmap texture = ReadPicture(Out("font.png"));
  ASSERT_FALSE(texture.Empty());

  const FontPtr face = TMIFont::Load(c.font, c.size, TMIFont::SMOOTH);
  const std::vector<TLineGlyph> line = LayOutLine(*face, c.text, c.kerning);
  // A margin of one font size on every side keeps glyphs with negative offsets, or that overhang
  // their advance, on the canvas.
  const int margin = c.size;
  // The width runs to the last glyph's pen position plus its advance, plus both margins.
  const int width = line.back().penX + line.back().glyph.advance + 2 * margin;
  TPixmap expected(width, face->TextHeight() + 2 * margin, PixelFormat::Alpha8);
  // DrawLine takes the baseline, margin plus ascender, while DrawWithEngine takes the line's top,
  // margin; they agree only if yoffset is measured from the top of the line.
  DrawLine(expected, line, margin, margin + face->Ascender());
  TPixmap drawn(expected.Width(), expected.Height(), PixelFormat::Alpha8);
  DrawWithEngine(drawn, font, texture, c.text, margin, margin);
  EXPECT_EQ(PixelDifference(drawn, expected), "");
  EXPECT_EQ(font.lineHeight, face->TextHeight());
  EXPECT_EQ(font.size, c.size);
}

// The lambda makes each case's name field its test name.
INSTANTIATE_TEST_SUITE_P(
    Fonts, BmFontPlacementTest,
    ::testing::Values(
        PlacementCase{"SansTightKernedXml", kSans, 26, kLatinCyrillicGreek, GlyphShape::Glyphs, true, "bmfont-xml",
                      false, kEuropean},
        PlacementCase{"SansCellsKernedTrimmedText", kSans, 26, kLatinCyrillicGreek, GlyphShape::Cells, true,
                      "bmfont", true, ""},
        PlacementCase{"SansCellsUnkernedXml", kSans, 19, kLatinCyrillicGreek, GlyphShape::Cells, false,
                      "bmfont-xml", false, ""},
        PlacementCase{"SerifTightTrimmedText", kSerif, 21, kLatinCyrillicGreek, GlyphShape::Glyphs, true, "bmfont",
                      true, ""},
        PlacementCase{"SerifCellsXml", kSerif, 32, kLatinCyrillicGreek, GlyphShape::Cells, true, "bmfont-xml",
                      false, ""},
        PlacementCase{"CjkTightText", kCjk, 24, kCjkLine, GlyphShape::Glyphs, true, "bmfont", false, ""},
        PlacementCase{"CjkCellsTrimmedXml", kCjk, 30, kCjkLine, GlyphShape::Cells, true, "bmfont-xml", true, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessarin
