// Sets found by name and trimming that keeps their frames still, as the packer runs them.

#include <map>
#include <regex>

#include "cli/pack_options.h"
#include "cli_fixture.h"

namespace tessarin {
namespace {

// Puts a program name in front of the arguments, so ParseCommandLine gets an argv-style array
// whose first element is not an option.
ParsedCommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "tessarin-pack");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(DetectSetsParseTest, TrimOptionsReachTheirFieldsAndAreCheckedForRange) {
  const auto parsed =
      Parse({"a.png", "--trim", "--trim-mode", "set", "--alpha-threshold", "254", "--trim-margin", "2", "--detect-sets"});
  ASSERT_TRUE(parsed.options);
  const TAtlasOptions& atlas = parsed.options->atlas;
  // The three trim fields are compared as one tuple, so a failure shows all of them together.
  EXPECT_EQ(std::tie(atlas.trimMode, atlas.alphaThreshold, atlas.trimMargin), std::make_tuple(TTrimMode::Set, 254, 2));
  EXPECT_TRUE(parsed.options->detectSets);
  // `given` records the option names without their dashes. `--detect-sets` is parsed into
  // `detectSets` but is left out of this expected set.
  EXPECT_EQ(parsed.options->given, (std::set<std::string>{"alpha-threshold", "trim", "trim-margin", "trim-mode"}));
  // Each pair is parsed alone after one input. 254 was accepted above, but 255 and -1 fall outside
  // the alpha range, a margin cannot be negative, and "union" is no trim mode.
  for (const auto& bad : std::vector<std::vector<const char*>>{{"--alpha-threshold", "255"},
                                                                {"--alpha-threshold", "-1"},
                                                                {"--trim-margin", "-1"},
                                                                {"--trim-mode", "union"}}) {
    EXPECT_EQ(Parse({"a.png", bad[0], bad[1]}).exitCode, kExitUsage) << bad[0] << " " << bad[1];
  }
}

// A transparent 8 x 8 picture with an opaque 2 x 2 block at (x, y).
TPixmap Sprite(int x, int y) {
  TPixmap pixmap(8, 8, PixelFormat::RGBA8888);
  // Clears every pixel to zero first, so only the 2 x 2 block is opaque. That block is what
  // trimming keeps. The block must start at x and y of at most 6 to stay inside the picture.
  pixmap.ClearPixels(0);
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) pixmap.WritePixel(x + dx, y + dy, Argb(255, 10 * x, 10 * y, 99));
  }
  return pixmap;
}

// The frames snowball/walk-0, walk-2 and walk-10 (the block wandering), the
// lone tux/walk-1 and hero, read from the folder "in" by their relative names.
class DetectSetsTest : public CliTest {
 protected:
  void SetUp() override {
    // The snowball frames are listed out of order, with walk-10 first. As bytes, walk-10 also
    // sorts before walk-2. So a frame order of 0, 2, 10 can only come from reading the numbers.
    const std::pair<const char*, std::pair<int, int>> sprites[] = {{"snowball/walk-10.png", {5, 4}},
                                                                  {"snowball/walk-0.png", {1, 1}},
                                                                  {"snowball/walk-2.png", {3, 5}},
                                                                  {"tux/walk-1.png", {0, 0}},
                                                                  {"hero.png", {6, 6}}};
    // ASSERT_TRUE ends SetUp at the first picture that cannot be written.
    for (const auto& [name, at] : sprites) ASSERT_TRUE(WritePng(Sprite(at.first, at.second), dir.NewFile(std::string("in/") + name), 5));
    options.inputs = {dir.File("in")};
    // Relative naming keeps the folder in each entry name. That keeps snowball/walk-* and
    // tux/walk-1 apart.
    options.scan = {true, EntryNaming::Relative};
    options.output = Out("sheet.png");
    options.atlas.size = {64, 64};
  }
  PackOptions options;
};

TEST_F(DetectSetsTest, RunsOfNumberedNamesBecomeSetsOrderedByTheNumber) {
  // "#name, x, y, w, h, charW, parent, frame": each entry's root and frame number.
  const auto links = [this] {
    std::map<std::string, std::string> links;
    std::istringstream lines(ReadBytes(Out("sheet.tsi")));
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("#")) continue;
      // The row ends in ", parent, frame\r". The inner rfind finds the comma before the frame, and
      // the outer one finds the comma before the parent. The substring then drops the trailing CR:
      // "…, snowball/walk-0, 1\r" gives "snowball/walk-0, 1".
      const size_t parent = line.rfind(", ", line.rfind(", ") - 1);
      links[line.substr(0, line.find(','))] = line.substr(parent + 2, line.size() - parent - 3);
    }
    return links;
  };
  EXPECT_EQ(Run(options), kExitDone);
  // Without detectSets, every entry is its own root at frame 0.
  EXPECT_EQ(links()["snowball/walk-2"], "snowball/walk-2, 0");  // no sets without being asked
  options.detectSets = true;
  EXPECT_EQ(Run(options), kExitDone);
  // Notices accumulate over both runs, so this shows that neither run reported anything.
  EXPECT_EQ(notices.messages, Messages{});
  // The numbers 0, 2 and 10 become frames 0, 1 and 2 of walk-0. tux/walk-1 sits in another folder
  // and so stays alone. hero has no number.
  EXPECT_EQ(links(), (std::map<std::string, std::string>{{"hero", "hero, 0"},
                                                         {"snowball/walk-0", "snowball/walk-0, 0"},
                                                         {"snowball/walk-2", "snowball/walk-0, 1"},
                                                         {"snowball/walk-10", "snowball/walk-0, 2"},
                                                         {"tux/walk-1", "tux/walk-1, 0"}}));
}

TEST_F(DetectSetsTest, TrimModeSetGivesTheFramesOneBoxAndAProjectKeepsIt) {
  // Each frame's "spriteSourceSize" in the JSON descriptor.
  const auto boxes = [this] {
    std::map<std::string, std::string> boxes;
    const std::string json = ReadBytes(Out("sheet.json"));
    // The lazy `.*?` stops at the frame's own spriteSourceSize. In ECMAScript `.` does not cross a
    // line end, so each frame's "frame" and "spriteSourceSize" must share one line.
    const std::regex frame("\"([^\"]+)\": \\{\"frame\".*?\"spriteSourceSize\": (\\{[^}]*\\})");
    for (std::sregex_iterator it(json.begin(), json.end(), frame), end; it != end; ++it) boxes[(*it)[1]] = (*it)[2];
    return boxes;
  };
  options.format = "json-hash";
  options.detectSets = true;
  options.atlas.trim = true;
  options.atlas.trimMode = TTrimMode::Set;
  // The project written here is what the rerun below is built from.
  options.projectPath = Out("sheet.tsp");
  // These names mark which options were set on the command line.
  options.given = {"size", "trim", "trim-mode", "format", "output"};
  EXPECT_EQ(Run(options), kExitDone);
  // This is the union of the blocks at (1, 1), (3, 5) and (5, 4), each 2 x 2. x runs from 1 to 7
  // and y from 1 to 7, which gives w 6 and h 6. hero and tux keep boxes of their own.
  const std::string shared = "{\"x\": 1, \"y\": 1, \"w\": 6, \"h\": 6}";
  EXPECT_EQ(boxes(), (std::map<std::string, std::string>{{"hero", "{\"x\": 6, \"y\": 6, \"w\": 2, \"h\": 2}"},
                                                         {"snowball/walk-0", shared},
                                                         {"snowball/walk-2", shared},
                                                         {"snowball/walk-10", shared},
                                                         {"tux/walk-1", "{\"x\": 0, \"y\": 0, \"w\": 2, \"h\": 2}"}}));
  const std::string json = ReadBytes(Out("sheet.json"));
  // Removing the JSON makes sure the comparison below reads a file the rerun wrote.
  std::filesystem::remove(Out("sheet.json"));
  PackOptions rerun;
  // The rerun sets nothing but the project. Format, output, trimming and sets must all come back
  // from it for the bytes to match.
  rerun.inputs = {Out("sheet.tsp")};
  EXPECT_EQ(Run(rerun), kExitDone);
  EXPECT_EQ(ReadBytes(Out("sheet.json")), json);
}

}  // namespace
}  // namespace tessarin
