/*
 * Checks that pivots and nine-slice borders given to the packer, and the marks of ".9.png"
 * pictures, reach the descriptor formats and a saved project. Options writes four pictures: two
 * plain ones and two nine-patches, one of them with padding marks. Each test picks a format, adds
 * its requests, runs the packer, and reads back the JSON, libGDX atlas, Sparrow XML or project.
 * Formats that cannot hold a mark write without it and report this once. Requests that name no
 * entry or do not fit end the run as a usage error before anything is written.
 */
#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "sheet/nine_patch.h"

namespace tessarin {
namespace {

using Names = std::vector<std::string>;

class EntryMarksTest : public CliTest {
 protected:
  // A 6 x 4 nine-patch at in/name: stretched columns 2..3 and row 1 of the
  // inside, with content padding marks when padded.
  std::string AddNinePatch(const std::string& name, bool padded) {
    // The inside is 6 x 4 at (1..6, 1..4). Top marks at x 3..4 become inner columns 2..3, giving
    // left 2 and right 6 - 4 = 2. The left mark at y 2 becomes inner row 1, giving top 1 and
    // bottom 4 - 2 = 2. This yields the {2, 1, 2, 2} expected below.
    TPixmap pixmap(8, 6, PixelFormat::RGBA8888);
    for (int y = 1; y <= 4; ++y) {
      for (int x = 1; x <= 6; ++x) pixmap.WritePixel(x, y, Argb(255, 40 * x, 40 * y, 9));
    }
    const uint32_t black = Argb(255, 0, 0, 0);
    for (const int x : {3, 4}) pixmap.WritePixel(x, 0, black);
    pixmap.WritePixel(0, 2, black);
    if (padded) {
      // The bottom marks at x 2..5 and the right marks at y 2..3 leave one inner pixel on each
      // side. This is the content padding of 1, 1, 1, 1.
      for (const int x : {2, 3, 4, 5}) pixmap.WritePixel(x, 5, black);
      for (const int y : {2, 3}) pixmap.WritePixel(7, y, black);
    }
    const std::string path = dir.NewFile("in/" + name);
    EXPECT_TRUE(WritePng(pixmap, path, 5));
    return path;
  }
  // Entries are named by the file stem alone, so "button.9.png" becomes "button".
  PackOptions Options(const std::string& format) {
    PackOptions options;
    options.inputs = {AddPicture("hero.png", 8, 6, 1), AddPicture("panel.png", 10, 10, 2),
                      AddNinePatch("button.9.png", true), AddNinePatch("plain.9.png", false)};
    options.output = Out("sheet.png");
    options.format = format;
    return options;
  }
};

TEST_F(EntryMarksTest, PivotsBordersAndNinePatchesReachTheDescriptorAndTheProject) {
  PackOptions options = Options("json-hash");
  // Both pivots name hero, and the second one is the one expected in the output.
  options.pivots = {"hero=0.5,1", "hero=0.25,1.5"};  // the last given wins
  // The default goes to every entry that has no pivot of its own, including the nine-patches.
  options.defaultPivot = TPivot{0, 0.5};
  options.nineSlices = {"panel=2,3,4,1"};
  options.projectPath = Out("sheet.tsp");
  ASSERT_EQ(Run(options), kExitDone);
  // The project keeps the button's content padding; the JSON has no field for it.
  EXPECT_EQ(notices.messages, (Messages{{"The json-hash format cannot hold nine-patch content padding; the descriptor "
                                         "was written without them.",
                                         false}}));

  // The frames object is keyed by entry name, and each test looks entries up in it by name.
  const nlohmann::json frames = nlohmann::json::parse(ReadBytes(Out("sheet.json"))).at("frames");
  const auto anchor = [&frames](const char* name) {
    const auto& point = frames.at(name).at("anchor");
    return std::pair{point.at("x").get<double>(), point.at("y").get<double>()};
  };
  EXPECT_EQ(anchor("hero"), std::pair(0.25, 1.5));
  for (const char* name : {"panel", "button", "plain"}) EXPECT_EQ(anchor(name), std::pair(0.0, 0.5)) << name;
  const auto borders = [&frames](const char* name) {
    const auto& b = frames.at(name).at("borders");
    // The array is read as left, top, right, bottom, matching the order of `--nine-slice`.
    return std::array<int, 4>{b.at("left"), b.at("top"), b.at("right"), b.at("bottom")};
  };
  EXPECT_EQ(borders("panel"), (std::array<int, 4>{2, 3, 4, 1}));
  EXPECT_EQ(borders("button"), (std::array<int, 4>{2, 1, 2, 2}));
  // The source size is 6 x 4 and not the file's 8 x 6, because the border of marks is not part of
  // the picture.
  EXPECT_EQ(frames.at("button").at("sourceSize"), (nlohmann::json{{"w", 6}, {"h", 4}}));
  // An entry with no slice gets no "borders" key, rather than zero borders.
  EXPECT_FALSE(frames.at("hero").contains("borders"));

  TSheet reopened(notices, 1);
  ASSERT_TRUE(OpenProjectFile(reopened, Out("sheet.tsp")).complete);
  EXPECT_EQ(reopened.FindName("hero")->pivot, (TPivot{0.25, 1.5}));
  // Only button has padding marks, so plain's padding is nullopt while both share the same
  // borders.
  EXPECT_EQ(reopened.FindName("button")->nineSlice, (TNineSlice{{2, 1, 2, 2}, TEdges{1, 1, 1, 1}}));
  EXPECT_EQ(reopened.FindName("plain")->nineSlice, (TNineSlice{{2, 1, 2, 2}, std::nullopt}));
}

TEST_F(EntryMarksTest, LibGdxSplitsAndPadsTheNinePatches) {
  ASSERT_EQ(Run(Options("libgdx")), kExitDone);
  const std::string atlas = ReadBytes(Out("sheet.atlas"));
  // The fields of a region after its place, up to its index.
  const auto fields = [&atlas](const std::string& name) {
    // Finds the region name on a line of its own, then its "size" line, and cuts up to "index:".
    const size_t size = atlas.find("  size: ", atlas.find("\n" + name + "\n"));
    return atlas.substr(size, atlas.find("  index:", size) - size);
  };
  // libGDX "split" lists left, right, top, bottom, so borders {2, 1, 2, 2} appear as 2, 2, 1, 2.
  // Only button has "pad".
  EXPECT_EQ(fields("button"), "  size: 6, 4\n  split: 2, 2, 1, 2\n  pad: 1, 1, 1, 1\n  orig: 6, 4\n  offset: 0, 0\n");
  EXPECT_EQ(fields("plain"), "  size: 6, 4\n  split: 2, 2, 1, 2\n  orig: 6, 4\n  offset: 0, 0\n");
  EXPECT_EQ(fields("hero"), "  size: 8, 6\n  orig: 8, 6\n  offset: 0, 0\n");
}

TEST_F(EntryMarksTest, AFormatWithoutRoomForThemWritesWithoutThemAndSaysSoOnce) {
  PackOptions options = Options("sparrow");
  options.defaultPivot = TPivot{0.5, 0.5};
  ASSERT_EQ(Run(options), kExitDone);
  // Several entries carry borders and padding, yet a single notice covers both kinds.
  EXPECT_EQ(notices.messages,
            (Messages{{"The sparrow format cannot hold nine-slice borders or nine-patch content padding; the "
                       "descriptor was written without them.",
                       false}}));
  const std::string xml = ReadBytes(Out("sheet.xml"));
  const size_t hero = xml.find("name=\"hero\"");
  // Sparrow writes pivots in pixels. 0.5 of hero's 8 x 6 gives 4 and 3.
  EXPECT_EQ(xml.substr(xml.find(" pivotX", hero), xml.find('\n', hero) - xml.find(" pivotX", hero)),
            " pivotX=\"4\" pivotY=\"3\"/>");
}

TEST_F(EntryMarksTest, RequestsThatMatchNoEntryOrDoNotFitAreUsageErrorsAndWriteNothing) {
  const struct {
    std::vector<std::string> pivots, nineSlices;
    std::string message;
  } cases[] = {
      {{"ghost=0.5,1"}, {}, "Unknown entry in --pivot ghost=0.5,1: ghost"},
      {{}, {"hero.png=1,1,1,1"}, "Unknown entry in --nine-slice hero.png=1,1,1,1: hero.png"},
      {{"hero=0.5"}, {}, "Malformed --pivot hero=0.5: expected X,Y, fractions of the picture such as 0.5,1"},
      {{}, {"panel=5,0,6,0"}, "Bad --nine-slice panel=5,0,6,0: the left and right borders are wider than the picture (10 x 10)"},
      {{}, {"panel=0,10,0,1"}, "Bad --nine-slice panel=0,10,0,1: the top and bottom borders are higher than the picture (10 x 10)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    notices.messages.clear();
    PackOptions options = Options("json-hash");
    options.pivots = c.pivots;
    options.nineSlices = c.nineSlices;
    options.projectPath = Out("sheet.tsp");
    // Emptying "out" before each case lets the listing show that this case wrote nothing. The
    // notices are cleared for the same reason.
    std::filesystem::remove_all(dir.File("out"));
    EXPECT_EQ(Run(options), kExitUsage);
    EXPECT_EQ(notices.messages, (Messages{{c.message, true}}));
    EXPECT_EQ(dir.Listing("out"), Names{});
  }
}

TEST_F(EntryMarksTest, AMalformedNinePatchIsAnInputErrorNamingTheFile) {
  PackOptions options = Options("json-hash");
  const std::string bad = AddPicture("bad.9.png", 5, 5, 3);  // opaque: its border holds no marks
  options.inputs.push_back(bad);
  EXPECT_EQ(Run(options), kExitInput);
  ASSERT_EQ(notices.messages.size(), 1u);
  // Picture gives pixel (1, 0) the colour (1 + 1, 0 + 1, seed 3), which is #020103 at full alpha.
  EXPECT_EQ(notices.messages[0].text,
            "Could not load: " + bad +
                " (not a nine-patch: the border pixel at (1, 0) is #020103 with alpha 255, neither transparent nor "
                "black: a nine-patch has a border of one pixel holding only black marks)");
}

}  // namespace
}  // namespace tessarin
