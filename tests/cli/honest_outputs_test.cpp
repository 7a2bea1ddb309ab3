/*
 * Runs the pack command on inputs whose outputs or names would collide or could not be stored, and
 * checks that each such run exits with the usage code, leaves a notice naming the problem and
 * writes nothing. Other tests here check that a name that is not UTF-8 still gets its own entry,
 * that an oversized split is refused up front, that the summary names at most twenty unplaced
 * entries, and that a font at size one still makes a BMFont. Each test fills PackOptions and calls
 * the fixture's Run, then reads the exit code, the last notice, the printed summary and the
 * listing of out/.
 */
#include <filesystem>

#include "cli_fixture.h"

namespace tessarin {
namespace {

using Names = std::vector<std::string>;

// An absolute path to a font on the machine, so the tests that use it need that file to be
// present.
const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Runs that once lost, merged or overwrote an entry or a file while exiting 0.
class HonestOutputsTest : public CliTest {};

// Each clash here shows up only once the sheet's own file names are known: the font family that
// names a BMFont file, or where a symbolic link leads.
TEST_F(HonestOutputsTest, OutputsThatMeetOnOneFileOnceTheSheetIsKnownAreRefused) {
  const std::string x = AddPicture("x.png", 4, 4, 1);
  // The link is made before anything is written and points at sheet.tsi, which is the descriptor a
  // run writing sheet.png would make; it stays the only file in out/ afterwards.
  std::filesystem::create_symlink("sheet.tsi", Out("link.tsp"));
  const struct {
    std::string label;
    PackOptions options;
    std::string clash;
  } cases[] = {
      {"two fonts of one file and the project on the first one's BMFont file",
       [&] {
         PackOptions options;
         options.fonts = {kSans, kSans};
         options.output = Out("sheet.png");
         options.atlas.size.width = options.atlas.size.height = 1024;
         options.format = "bmfont";
         // The project path is spelled exactly as the per-font BMFont file of the first font, as
         // the expected notice shows.
         options.projectPath = Out("sheet_DejaVu Sans_32.fnt");
         return options;
       }(),
       Out("sheet_DejaVu Sans_32.fnt")},
      {"the project through a symbolic link onto the descriptor",
       [&] {
         PackOptions options;
         options.inputs = {x};
         options.output = Out("sheet.png");
         options.projectPath = Out("link.tsp");
         return options;
       }(),
       Out("link.tsp")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Clearing first lets the back() check below see this case's notice and not one left by the
    // case before.
    notices.messages.clear();
    EXPECT_EQ(Run(c.options), kExitUsage);
    ASSERT_FALSE(notices.messages.empty());
    EXPECT_EQ(notices.messages.back().text, "Two outputs would be written to the same file: " + c.clash);
    // The listing still shows the link, but nothing that either run would have written.
    EXPECT_EQ(dir.Listing("out"), Names{"link.tsp"});
  }
}

// Two glyph sets whose roots differ only where a file name cannot: one per-set file each would be the same.
TEST_F(HonestOutputsTest, GlyphSetsWhoseFileNamesMeetAreRefused) {
  const std::string project = dir.NewFile("in/fonts.tsp");
  {
    SilentNotices silent;
    TSheet sheet(silent, 1);
    for (const std::string root : {"x/y", "x:y"}) {
      // Each root is a 2 x 3 rectangle at (-10, -10), and each glyph below is linked to it as a
      // frame.
      const RectPtr space = sheet.Create(root, 2, 3, -10, -10);
      // Codes 33 to 126 give 94 glyphs per root; each glyph's picture is seeded with its code, so
      // every glyph's pixels differ.
      for (int code = 33; code <= 126; ++code) {
        const RectPtr glyph = sheet.CreateFromImage(TImage::FromPixmap(Picture(2, 3, code)), root + "_" + std::to_string(code), 2);
        TSheet::LinkFrame(space, glyph);
      }
    }
    // The sheet and its silent notices sit in their own scope, so they are gone before Run opens
    // the saved project.
    ASSERT_TRUE(SaveProjectFile(sheet, project).complete);
  }
  PackOptions options;
  options.inputs = {project};
  options.output = Out("sheet.png");
  options.format = "bmfont";
  EXPECT_EQ(Run(options), kExitUsage);
  ASSERT_FALSE(notices.messages.empty());
  // As the expected file name shows, both roots end up naming the same per-set BMFont file, so the
  // run is refused and nothing is written.
  EXPECT_EQ(notices.messages.back().text, "Two outputs would be written to the same file: " + Out("sheet_x_y.fnt"));
  EXPECT_EQ(dir.Listing("out"), Names{});
}

// One byte a character in the project file would map both names onto one.
TEST_F(HonestOutputsTest, NamesAProjectCannotHoldAreRefusedAndNothingIsWritten) {
  PackOptions options;
  // Both picture names are written as raw bytes; the first holds a character a project file cannot
  // store.
  options.inputs = {AddPicture("\xE6\x97\xA5.png", 32, 16, 1), AddPicture("\xC3\xA5.png", 32, 16, 2)};
  options.output = Out("sheet.png");
  options.format = "json-hash";
  options.projectPath = Out("sheet.tsp");
  EXPECT_EQ(Run(options), kExitUsage);
  ASSERT_FALSE(notices.messages.empty());
  EXPECT_EQ(notices.messages.back().text,
            "Save Failed: A project file cannot hold the name \"\xE6\x97\xA5\" (a character beyond Latin-1).");
  // The texture and descriptor are refused as well, not only the project, so out/ stays empty.
  EXPECT_EQ(dir.Listing("out"), Names{});
}

// A file name that is not UTF-8 reads as Latin-1 and then takes the next free name.
TEST_F(HonestOutputsTest, FileNamesThatAreNotUtf8BecomeDistinctNames) {
  PackOptions options;
  // Read as Latin-1, the first name's last byte gives the same text that the second name spells in
  // UTF-8. The second name is therefore the one that takes the "_2" suffix.
  options.inputs = {AddPicture("caf\xE9.png", 2, 2, 1), AddPicture("caf\xC3\xA9.png", 2, 2, 2)};
  options.output = Out("sheet.png");
  options.format = "json-hash";
  EXPECT_EQ(Run(options), kExitDone);
  const std::string json = ReadBytes(Out("sheet.json"));
  EXPECT_NE(json.find("\"caf\xC3\xA9\": {"), std::string::npos) << json;
  EXPECT_NE(json.find("\"caf\xC3\xA9_2\": {"), std::string::npos) << json;
}

// 2048 x 2048 one-pixel cells make 4194304, which is four times the 1048576-entry limit, so the
// request is refused before any cell exists.
TEST_F(HonestOutputsTest, ASplitBeyondTheEntryLimitIsRefusedBeforeAnythingIsMade) {
  PackOptions options;
  options.inputs = {AddPicture("big.png", 2048, 2048, 1)};
  options.setRequests = {{SetRequest::Kind::Split, "big=1x1"}};
  EXPECT_EQ(Run(options), kExitUsage);
  ASSERT_FALSE(notices.messages.empty());
  EXPECT_EQ(notices.messages.back().text,
            "Refused --split big=1x1: Splitting big into 1x1 cells would make 4194304 cells; a sheet holds at most "
            "1048576 entries.");
}

TEST_F(HonestOutputsTest, TheSummaryNamesTwentyUnplacedEntriesAndCountsTheRest) {
  PackOptions options;
  // Twenty-three 8 x 8 pictures named p100 to p122 go into an 8 x 8 texture with no spacing, so
  // only p100 fits and 22 are left over.
  for (int i = 0; i < 23; ++i) options.inputs.push_back(AddPicture("p" + std::to_string(100 + i) + ".png", 8, 8, i));
  options.atlas.size.width = options.atlas.size.height = 8;
  options.atlas.spacing = 0;
  EXPECT_EQ(Run(options), kExitUnpacked);
  std::string named;
  // Builds "p101, p102, ..., p120": the first twenty unplaced names. The last two, p121 and p122,
  // are counted as "2 more".
  for (int i = 1; i <= 20; ++i) named += (i > 1 ? ", p" : "p") + std::to_string(100 + i);
  EXPECT_EQ(out.str(), "23 entries, 1 packed, 22 not packed (" + named + " and 2 more); no files written\n");
}

// The narrowest glyphs of a tiny font advance by 0 whole pixels; the set is a glyph set all the same.
TEST_F(HonestOutputsTest, AFontAtSizeOneMakesABmFont) {
  PackOptions options;
  options.fonts = {kSans};
  options.fontSize = 1;
  options.output = Out("tiny.png");
  options.format = "bmfont";
  EXPECT_EQ(Run(options), kExitDone);
  // Even glyphs that advance by 0 whole pixels must appear, so the descriptor lists 95 characters.
  EXPECT_NE(ReadBytes(Out("tiny.fnt")).find("chars count=95\n"), std::string::npos);
}

}  // namespace
}  // namespace tessarin
