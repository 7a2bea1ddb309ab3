/*
 * Checks that a font given to the packer becomes one entry per character, drawn into cells of a
 * fixed size. The glyphs follow the input pictures and honour `--font-size`, `--cell` and
 * `--attach`. Characters too big for a given cell are reported but still packed. A font that
 * cannot be loaded ends the run with nothing written. The tests read DejaVu Sans from its usual
 * system path.
 */
#include "cli_fixture.h"
#include "fonts/font_layout.h"

namespace tessarin {
namespace {

using Names = std::vector<std::string>;

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The fields of the descriptor row of an entry, as text.
std::string RowOf(const std::string& descriptor, const std::string& name) {
  std::istringstream lines(descriptor);
  for (std::string line; std::getline(lines, line);) {
    // Matching the name with its comma keeps "DejaVu Sans_6" from matching "DejaVu Sans_65".
    // Cutting at '\r' drops the CR LF ending.
    if (line.starts_with(name + ",")) return line.substr(0, line.find('\r'));
  }
  return "";
}

class FontGlyphsTest : public CliTest {
 protected:
  PackOptions GlyphSheet() {
    PackOptions options;
    options.fonts = {kSans};
    options.output = Out("glyphs.png");
    // Only the width is fixed, which sets how many cells fit in a row.
    options.atlas.size.width = 512;
    return options;
  }
};

// DejaVu Sans at 26 pixels fits cells of 26 x 30: 19 to a row of 512 with spacing 1.
TEST_F(FontGlyphsTest, AFontAloneMakesAGlyphSheet) {
  EXPECT_EQ(Run(GlyphSheet()), kExitDone);
  EXPECT_EQ(notices.messages, Messages{});
  const std::string descriptor = ReadBytes(Out("glyphs.tsi"));
  const Names rows = RowNames(descriptor);
  // The 95 rows are the printable characters 32 to 126, rooted at the space character.
  ASSERT_EQ(rows.size(), 95u);
  EXPECT_EQ(rows.front(), "DejaVu Sans_32");
  EXPECT_EQ(rows.back(), "DejaVu Sans_126");
  // 'A' is frame 65 - 32 = 33. At 19 cells a row, that is row 1, column 14: x = 14 × (26 + 1) =
  // 378 and y = 1 × (30 + 1) = 31.
  EXPECT_EQ(RowOf(descriptor, "DejaVu Sans_65"), "DejaVu Sans_65, 378, 31, 26, 30, 18, DejaVu Sans_32, 33");

  const FontPtr font = TMIFont::Load(kSans, 26, TMIFont::SMOOTH);
  const TPixmap texture = ReadPicture(Out("glyphs.png"));
  // Renders 'A' again at the same size and cell, and compares it with that window of the texture.
  EXPECT_EQ(PixelDifference(texture.Window(378, 31, 26, 30), GlyphPixmap(*font, 'A', 26, 30)), "");
}

// Glyphs come after the INPUTs and before --attach, with --font-size and --cell.
TEST_F(FontGlyphsTest, GlyphsFollowTheInputsAndTakeTheSizesAsked) {
  PackOptions options = GlyphSheet();
  options.inputs = {AddPicture("hero.png", 4, 4, 1)};
  options.fontSize = 12;
  options.cell = GlyphCell{20, 24};
  // Attaching hero to the glyph root makes it frame 95, after glyph frames 0 to 94.
  options.setRequests = {{SetRequest::Kind::Attach, "DejaVu Sans_32=hero"}};
  EXPECT_EQ(Run(options), kExitDone);
  const std::string descriptor = ReadBytes(Out("glyphs.tsi"));
  EXPECT_EQ(RowOf(descriptor, "hero"), "hero, 0, 0, 4, 4, 0, DejaVu Sans_32, 95");
  const std::string glyph = RowOf(descriptor, "DejaVu Sans_65");
  EXPECT_TRUE(glyph.ends_with(", 20, 24, 8, DejaVu Sans_32, 33")) << glyph;
  EXPECT_EQ(notices.messages, Messages{});
}

TEST_F(FontGlyphsTest, CharactersTooBigForAGivenCellAreReported) {
  PackOptions options = GlyphSheet();
  // The cell is 20 pixels wide, narrower than the 26 the font needs here. The wide characters are
  // reported.
  options.cell = GlyphCell{20, 30};
  EXPECT_EQ(Run(options), kExitDone);
  EXPECT_EQ(notices.messages, (Messages{{kSans + ": Characters too big for cell size: #%+<=>@MW^mw~", false}}));
  // The characters that are too big still get their rows, so nothing is left out.
  EXPECT_EQ(RowNames(ReadBytes(Out("glyphs.tsi"))).size(), 95u);
}

// A font that cannot be read ends the run before anything is written, also
// after good inputs and a good font.
TEST_F(FontGlyphsTest, AFileThatIsNoFontWritesNothing) {
  const std::string text = dir.Write("in/text.ttf", "not a font");
  const std::string missing = dir.File("in/missing.ttf");
  // One file exists but is no font, and the other does not exist. Both are listed after a good
  // font and a good picture.
  for (const auto& bad : {text, missing}) {
    SCOPED_TRACE(bad);
    notices.messages.clear();
    PackOptions options = GlyphSheet();
    options.inputs = {AddPicture("good.png", 3, 3, 1)};
    options.fonts = {kSans, bad};
    options.projectPath = Out("glyphs.tsp");
    EXPECT_EQ(Run(options), kExitInput);
    EXPECT_EQ(notices.messages, (Messages{{"Could not load font: " + bad, false}}));
    // An empty summary and an empty "out" folder show that the run stopped before writing.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(dir.Listing("out"), Names{});
  }
}

}  // namespace
}  // namespace tessarin
