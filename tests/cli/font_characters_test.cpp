#include "bmfont_reader.h"
#include "cli_fixture.h"

namespace tessarin {
namespace {

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

class FontCharactersTest : public CliTest {
 protected:
  PackOptions FontSheet(const std::string& format) {
    PackOptions options;
    options.fonts = {kSans};
    options.output = Out("font.png");
    options.format = format;
    options.atlas.autoSize = true;
    options.fontLayout = GlyphShape::Glyphs;
    return options;
  }
  std::vector<int> Ids(const std::string& fnt) {
    std::vector<int> ids;
    for (const auto& [id, glyph] : ReadBmFontText(ReadBytes(fnt)).chars) ids.push_back(id);
    return ids;
  }
};

// Characters the font lacks are left out and listed in one notice; the
// others are made, their lowest the root of the set.
TEST_F(FontCharactersTest, MissingCharactersAreListedOnceAndLeftOut) {
  PackOptions options = FontSheet("bmfont");
  options.charRanges = "0x4E01,65-67,0x4E00";
  ASSERT_EQ(Run(options), kExitDone);
  EXPECT_EQ(notices.messages,
            (Messages{{kSans + ": no glyph for 2 of the characters, left out: U+4E00 一, U+4E01 丁", false}}));
  EXPECT_EQ(Ids(Out("font.fnt")), (std::vector<int>{65, 66, 67}));
  EXPECT_NE(ReadBytes(Out("font.fnt")).find("face=\"DejaVu Sans_65\""), std::string::npos);
}

// The characters of every --chars-file and of --chars together.
TEST_F(FontCharactersTest, CharactersComeFromRangesAndFiles) {
  PackOptions options = FontSheet("bmfont");
  options.charRanges = "48-50";
  options.charFiles = {dir.Write("in/menu.txt", "Жук\n"), dir.Write("in/title.txt", "Ж1a")};
  ASSERT_EQ(Run(options), kExitDone);
  EXPECT_EQ(notices.messages, Messages{});
  EXPECT_EQ(Ids(Out("font.fnt")), (std::vector<int>{48, 49, 50, 'a', 0x416, 0x43A, 0x443}));
}

// A characters file that is not UTF-8 stops the run, naming the file and the byte.
TEST_F(FontCharactersTest, MalformedFileIsRefusedWithItsByteOffset) {
  PackOptions options = FontSheet("bmfont");
  const std::string text = dir.Write("in/strings.txt", "Привет\n\xD0");
  options.charFiles = {text};
  EXPECT_EQ(Run(options), kExitInput);
  EXPECT_EQ(notices.messages, (Messages{{"Could not read characters: " + text + ": not UTF-8 at byte 13", false}}));
  EXPECT_FALSE(std::filesystem::exists(Out("font.fnt")));
}

TEST_F(FontCharactersTest, FontWithNoneOfTheCharactersStopsTheRun) {
  PackOptions options = FontSheet("bmfont");
  options.charRanges = "0x4E00-0x4E01";
  EXPECT_EQ(Run(options), kExitInput);
  EXPECT_EQ(notices.messages, (Messages{{kSans + ": the font has none of the characters asked for", false}}));
}

// Two fonts at sizes of their own and a sprite share one texture; each font
// gets its own BMFont file, with its size and line.
TEST_F(FontCharactersTest, FontsOfTheirOwnSizesShareTheAtlasWithSprites) {
  PackOptions options = FontSheet("bmfont-xml");
  options.inputs = {AddPicture("hero.png", 8, 8, 1)};
  options.fonts = {{kSans, 12}, {kSerif, 30}};
  ASSERT_EQ(Run(options), kExitDone);
  const TBmFont sans = ReadBmFontXml(ReadBytes(Out("font_DejaVu Sans_32.xml")));
  const TBmFont serif = ReadBmFontXml(ReadBytes(Out("font_DejaVu Serif_32.xml")));
  EXPECT_EQ(sans.size, 12);
  EXPECT_EQ(serif.size, 30);
  EXPECT_LT(sans.lineHeight, serif.lineHeight);
  EXPECT_EQ(sans.chars.size(), 95u);
  EXPECT_EQ(serif.chars.size(), 95u);
}

}  // namespace
}  // namespace tessarin
