/*
 * Tests the --split and --attach requests: the parser keeps them in one list in command line
 * order, a split replaces an entry with its cells, an attach forms a set, and a bad request is a
 * usage error that names what is wrong and writes nothing. Results are read back from the
 * "tessimage" descriptor, whose rows follow kColumns, and from the texture's pixels.
 * SetsTest::Options gives every test the same inputs and atlas, and a test keeps fewer inputs by
 * resizing the list.
 */
#include "cli/pack_options.h"
#include "cli_fixture.h"

namespace tessarin {
namespace {

using Kind = SetRequest::Kind;
using Requests = std::vector<SetRequest>;
using Lines = std::vector<std::string>;

// The column header each descriptor carries; parent names the root of the entry's set and frame
// its position in that set.
const std::string kColumns = "#name, x, y, w, h, charW, parent, frame";

// --split and --attach share setRequests in the order given, while --apply goes to applies and
// plain arguments to inputs.
TEST(SetOptionsTest, SplitsAndAttachesKeepTheirCommandLineOrder) {
  const std::vector<const char*> arguments = {
      "tessarin-pack", "--split", "a=2x2", "in1", "--attach", "r=f,g",  "--apply", "x=TBoldFilter",
      "--split", "b=1x1:separate", "in2", "--attach", "a_2=r"};
  const auto parsed = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->setRequests, (Requests{{Kind::Split, "a=2x2"},
                                                   {Kind::Attach, "r=f,g"},
                                                   {Kind::Split, "b=1x1:separate"},
                                                   {Kind::Attach, "a_2=r"}}));
  EXPECT_EQ(parsed.options->inputs, (Lines{"in1", "in2"}));
  EXPECT_EQ(parsed.options->applies, Lines{"x=TBoldFilter"});
}

// The inputs strip (12 x 5, seed 3), hero (4 x 4, seed 1) and the project of
// AddAnimationProject (the set walk with walk1 and walk2, the spacer gap),
// packed into 16 x 16 with spacing 1 and a "tessimage" descriptor.
class SetsTest : public CliTest {
 protected:
  // allowUnpacked is set, so entries left out of the 16 x 16 texture do not fail the run.
  PackOptions Options(const Requests& requests) {
    PackOptions options;
    options.inputs = {AddPicture("strip.png", 12, 5, 3), AddPicture("hero.png", 4, 4, 1),
                      AddAnimationProject("walk.tsp")};
    options.setRequests = requests;
    options.output = Out("sheet.png");
    options.atlas.size.width = options.atlas.size.height = 16;
    options.allowUnpacked = true;
    return options;
  }
};

// The 12 x 5 strip: 4x4 gives three cells across and one row, since 5 / 4 leaves a row of 1; 6x2
// gives two across and two rows, the last row of 1 dropped. Cells sit 1 pixel apart in the
// texture, at x 0, 5, 10 for 4-wide cells and x 0, 7 and y 0, 3 for 6 x 2 ones. Without separate
// all cells share the first as parent with frames 0, 1, 2; with it each cell is its own set at
// frame 0.
TEST_F(SetsTest, SplitReplacesTheEntryWithItsCells) {
  struct Cell {
    int textureX, textureY, stripX, stripY;
  };
  const struct {
    std::string request;
    int cw, ch;
    Lines rows;
    std::vector<Cell> cells;
  } cases[] = {
      {"strip=4x4",  // the bottom row of 1 is dropped
       4, 4,
       {"strip_2, 0, 0, 4, 4, 0, strip_2, 0", "strip_3, 5, 0, 4, 4, 0, strip_2, 1",
        "strip_4, 10, 0, 4, 4, 0, strip_2, 2"},
       {{0, 0, 0, 0}, {5, 0, 4, 0}, {10, 0, 8, 0}}},
      {"strip=4x4:separate", 4, 4,
       {"strip_2, 0, 0, 4, 4, 0, strip_2, 0", "strip_3, 5, 0, 4, 4, 0, strip_3, 0",
        "strip_4, 10, 0, 4, 4, 0, strip_4, 0"},
       {{0, 0, 0, 0}, {5, 0, 4, 0}, {10, 0, 8, 0}}},
      {"strip=6x2",  // row-major: two cells across, then the next row
       6, 2,
       {"strip_2, 0, 0, 6, 2, 0, strip_2, 0", "strip_3, 7, 0, 6, 2, 0, strip_2, 1",
        "strip_4, 0, 3, 6, 2, 0, strip_2, 2", "strip_5, 7, 3, 6, 2, 0, strip_2, 3"},
       {{0, 0, 0, 0}, {7, 0, 6, 0}, {0, 3, 0, 2}, {7, 3, 6, 2}}},
      // One cell has no frames to detach, and the packer does not say so.
      {"strip=12x5:separate", 12, 5, {"strip_2, 0, 0, 12, 5, 0, strip_2, 0"}, {{0, 0, 0, 0}}},
  };
  // Rebuilt with the strip's seed 3, so each packed cell can be compared with a window of the
  // source.
  const TPixmap strip = Picture(12, 5, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    notices.messages.clear();
    PackOptions options = Options({{Kind::Split, c.request}});
    // Only the strip is kept as input.
    options.inputs.resize(1);
    EXPECT_EQ(Run(options), kExitDone);
    EXPECT_EQ(notices.messages, Messages{});
    Lines lines = {"#" + Out("sheet.tsi"), "#frames: " + std::to_string(c.rows.size()), kColumns};
    lines.insert(lines.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(ReadBytes(Out("sheet.tsi")), CrLfLines(lines));
    const TPixmap texture = ReadPicture(Out("sheet.png"));
    for (const auto& cell : c.cells) {
      // PixelDifference gives an empty string when both windows match.
      EXPECT_EQ(PixelDifference(texture.Window(cell.textureX, cell.textureY, c.cw, c.ch),
                                strip.Window(cell.stripX, cell.stripY, c.cw, c.ch)),
                "")
          << "cell at " << cell.textureX << "," << cell.textureY;
    }
  }
}

// The attach runs after the split that makes its entries; its frames are
// numbered in the order given, not in sheet order.
TEST_F(SetsTest, AttachMakesASetOfEntriesInTheOrderGiven) {
  // The separate split makes strip_2 to strip_4, then strip_3 becomes the root at frame 0 with
  // strip_4, hero and strip_2 as frames 1, 2, 3. Rows are listed by name, and strip_4 starts the
  // second row at y 5 because 15 + 4 exceeds 16.
  PackOptions options = Options({{Kind::Split, "strip=4x4:separate"}, {Kind::Attach, "strip_3=strip_4,hero,strip_2"}});
  options.inputs.resize(2);
  EXPECT_EQ(Run(options), kExitDone);
  EXPECT_EQ(notices.messages, Messages{});
  EXPECT_EQ(ReadBytes(Out("sheet.tsi")),
            CrLfLines({"#" + Out("sheet.tsi"), "#frames: 4", kColumns, "hero, 0, 0, 4, 4, 0, strip_3, 2",
                       "strip_2, 5, 0, 4, 4, 0, strip_3, 3", "strip_3, 10, 0, 4, 4, 0, strip_3, 0",
                       "strip_4, 0, 5, 4, 4, 0, strip_3, 1"}));
}

// A refusal of the set itself brings two messages, the notice with false and then the refused
// request naming the frame with true; other errors bring one message with true.
TEST_F(SetsTest, BadRequestsAreUsageErrorsThatNameWhatIsWrong) {
  const auto refusal = [](const std::string& notice, const std::string& request, const std::string& frame) {
    return Messages{{notice, false}, {"Refused --attach " + request + ": " + frame, true}};
  };
  const auto error = [](const std::string& text) { return Messages{{text, true}}; };
  const std::string malformedSplit = ": expected ENTRY=CWxCH[:separate]";
  const std::string malformedAttach = ": expected ROOT=FRAME[,FRAME]...";
  const struct {
    Requests requests;
    Messages messages;
  } cases[] = {
      {{{Kind::Split, "ghost=4x4"}}, error("Unknown entry in --split ghost=4x4: ghost")},
      {{{Kind::Split, "strip=0x4"}}, error("Cell size below 1 in --split strip=0x4: 0x4")},
      {{{Kind::Split, "strip=4x-2:separate"}}, error("Cell size below 1 in --split strip=4x-2:separate: 4x-2")},
      {{{Kind::Split, "strip=4"}}, error("Malformed --split strip=4" + malformedSplit)},
      {{{Kind::Split, "strip=fourx4"}}, error("Malformed --split strip=fourx4" + malformedSplit)},
      {{{Kind::Split, "strip=4x4:apart"}}, error("Malformed --split strip=4x4:apart" + malformedSplit)},
      {{{Kind::Split, "=4x4"}}, error("Malformed --split =4x4" + malformedSplit)},
      {{{Kind::Split, "gap=1x1"}}, error("No picture to split in --split gap=1x1: gap")},
      {{{Kind::Split, "strip=13x2"}}, error("No whole cell in --split strip=13x2: strip is 12x5")},
      {{{Kind::Attach, "hero"}}, error("Malformed --attach hero" + malformedAttach)},
      {{{Kind::Attach, "hero="}}, error("Malformed --attach hero=" + malformedAttach)},
      {{{Kind::Attach, "hero=strip,,walk1"}}, error("Malformed --attach hero=strip,,walk1" + malformedAttach)},
      {{{Kind::Attach, "ghost=strip"}}, error("Unknown entry in --attach ghost=strip: ghost")},
      {{{Kind::Attach, "hero=strip,ghost"}}, error("Unknown entry in --attach hero=strip,ghost: ghost")},
      {{{Kind::Attach, "hero=hero"}}, refusal("Cannot attach to itself.", "hero=hero", "hero")},
      {{{Kind::Attach, "walk1=hero"}},
       refusal("Cannot attach: Selected is already part of another animation.", "walk1=hero", "hero")},
      {{{Kind::Attach, "hero=strip,walk2"}},
       refusal("Cannot attach: This frame is already part of another animation.", "hero=strip,walk2", "walk2")},
      {{{Kind::Attach, "hero=walk"}},
       refusal("Cannot attach: This frame is the root of another animation.", "hero=walk", "walk")},
      // The split removed the strip before the attach looks for it.
      {{{Kind::Split, "strip=4x4"}, {Kind::Attach, "hero=strip"}},
       error("Unknown entry in --attach hero=strip: strip")},
  };
  // Even with a project path set, every case must end in kExitUsage, print no summary and leave
  // out empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requests.back().text);
    notices.messages.clear();
    PackOptions options = Options(c.requests);
    options.projectPath = Out("sheet.tsp");
    EXPECT_EQ(Run(options), kExitUsage);
    EXPECT_EQ(notices.messages, c.messages);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(dir.Listing("out"), Lines{});
  }
}

}  // namespace
}  // namespace tessarin
