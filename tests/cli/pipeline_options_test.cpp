// The packer's pipeline options: parsing, several pages, refusals, a dry run,
// and the export settings a project keeps for the next run.

#include "cli/pack_options.h"
#include "cli_fixture.h"

namespace tessarin {
namespace {

// Adds the program name so argc and argv hold a whole command line.
ParsedCommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "tessarin-pack");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// given holds the long names of the options on the command line: "-f" is recorded as "format", and
// --dry-run, though given, is not in the set, so not every option is recorded.
TEST(PipelineOptionsParseTest, OptionsReachTheirFieldsAndAreRememberedAsGiven) {
  const auto parsed = Parse({"a.png", "--trim", "--alias", "--extrude", "2", "--border", "3", "--multipack",
                             "--scale", "0.5", "--dry-run", "-f", "json-hash"});
  ASSERT_TRUE(parsed.options);
  const PackOptions& o = *parsed.options;
  EXPECT_TRUE(o.atlas.trim && o.atlas.alias && o.atlas.multipack && o.dryRun);
  // std::tie against make_tuple compares the three values at once and prints all of them on
  // failure.
  EXPECT_EQ(std::tie(o.atlas.extrude, o.atlas.border, o.atlas.scale), std::make_tuple(2, 3, 0.5));
  EXPECT_EQ(o.given, (std::set<std::string>{"alias", "border", "extrude", "format", "multipack", "scale", "trim"}));
  EXPECT_TRUE(Parse({"a.png"}).options->given.empty());
  const auto packer =
      Parse({"a.png", "--packer", "maxrects", "--heuristic", "bottom-left", "--size-rule", "mult4", "--rotate"});
  ASSERT_TRUE(packer.options);
  const TAtlasOptions& atlas = packer.options->atlas;
  EXPECT_EQ(std::tie(atlas.packer, atlas.heuristic, atlas.sizeRule, atlas.rotate),
            std::make_tuple(TPacker::MaxRects, THeuristic::BottomLeft, TSizeRule::MultipleOf4, true));
  EXPECT_EQ(packer.options->given, (std::set<std::string>{"heuristic", "packer", "rotate", "size-rule"}));
}

// Scales of 0, below 0, 4.5 and text are refused, as are a negative extrude or border and unknown
// packer or size-rule names.
TEST(PipelineOptionsParseTest, OutOfRangeValuesAreUsageErrors) {
  for (const char* scale : {"0", "-1", "4.5", "x"}) {
    EXPECT_EQ(Parse({"a.png", "--scale", scale}).exitCode, kExitUsage) << scale;
  }
  EXPECT_EQ(Parse({"a.png", "--extrude", "-1"}).exitCode, kExitUsage);
  EXPECT_EQ(Parse({"a.png", "--border", "-2"}).exitCode, kExitUsage);
  EXPECT_EQ(Parse({"a.png", "--packer", "skyline"}).exitCode, kExitUsage);
  EXPECT_EQ(Parse({"a.png", "--size-rule", "npot"}).exitCode, kExitUsage);
}

// SetUp seeds picture i with i % 4, giving seeds 0, 1, 2, 3, 0, so p0 and p4 are identical; all go
// into a fixed 32 x 32 json-hash atlas.
class PipelineRunTest : public CliTest {
 protected:
  // Five 12 x 12 pictures, of which two are the same.
  void SetUp() override {
    for (int i = 0; i < 5; ++i) options.inputs.push_back(AddPicture("p" + std::to_string(i) + ".png", 12, 12, i % 4));
    options.output = Out("sheet.png");
    options.format = "json-hash";
    options.atlas.size = {32, 32};
  }
  PackOptions options;
};

// With spacing 1, two 12 x 12 pictures fill a row (12 + 1 + 12 = 25 of 32) and two rows fit, so
// four pictures take one page and the fifth opens a second; huge is 40 wide and fits no 32 x 32
// page, so the run ends with kExitUnpacked and the files get -0 and -1 suffixes.
TEST_F(PipelineRunTest, EntriesThatDoNotFitOpenFurtherPagesAndTooLargeOnesAreReported) {
  options.atlas.multipack = true;
  options.inputs.push_back(AddPicture("huge.png", 40, 8, 9));
  EXPECT_EQ(Run(options), kExitUnpacked);
  EXPECT_EQ(out.str(), "2 textures (32 x 32, 32 x 32), 6 entries, 5 packed, 1 not packed (huge); wrote " +
                           Out("sheet-0.png") + ", " + Out("sheet-1.png") + ", " + Out("sheet-0.json") + ", " +
                           Out("sheet-1.json") + "\n");
  // One picture is another's twin: packed once, the rest fits one page, written without page numbers.
  options.atlas.alias = true;
  // Without huge and with alias on, p4 is packed once as p0's twin, so four distinct pictures fill
  // the single page while the count still says 5 entries packed.
  options.inputs.pop_back();
  EXPECT_EQ(Run(options), kExitDone);
  EXPECT_EQ(out.str(), "5 entries, 5 packed, 0 not packed; wrote " + Out("sheet.png") + ", " + Out("sheet.json") + "\n");
}

// Many pages are summed up in the summary line: each size once with its count,
// the first files written and how many more.
TEST_F(PipelineRunTest, ManyPagesAreSummedUpInOneShortLine) {
  // p5 to p9 get their own seeds; with 12 x 12 pages and a cap of 12 each of the ten 12 x 12
  // pictures takes a whole page, and small alone shrinks its page to 4 x 4. Eleven pages write 22
  // files; the line names eight and says "14 more".
  for (int i = 5; i < 10; ++i) options.inputs.push_back(AddPicture("p" + std::to_string(i) + ".png", 12, 12, i));
  options.inputs.push_back(AddPicture("small.png", 4, 4, 10));
  options.atlas.size = {12, 12};
  options.atlas.multipack = true;
  options.atlas.autoSize = true;
  options.atlas.maxSize = 12;
  EXPECT_EQ(Run(options), kExitDone);
  std::string written;
  // Builds the expected first eight textures, then the substr drops the trailing ", ".
  for (int page = 0; page < 8; ++page) written += Out("sheet-" + std::to_string(page) + ".png") + ", ";
  EXPECT_EQ(out.str(), "11 textures (10 of 12 x 12, 1 of 4 x 4), 11 entries, 11 packed, 0 not packed; wrote " +
                           written.substr(0, written.size() - 2) + " and 14 more\n");
}

// With the default packer and size rule the automatic size comes out at 64 x 32, a 2048-pixel
// area.
TEST_F(PipelineRunTest, MaxRectsWithSizeRuleAnyWritesTheSmallestTextureItFinds) {
  options.atlas.autoSize = true;
  EXPECT_EQ(Run(options), kExitDone);
  // Only the area is compared, so either orientation of the texture passes.
  EXPECT_EQ(ReadPicture(Out("sheet.png")).Width() * ReadPicture(Out("sheet.png")).Height(), 64 * 32);
  options.atlas.packer = TPacker::MaxRects;
  options.atlas.sizeRule = TSizeRule::Any;
  EXPECT_EQ(Run(options), kExitDone);
  const TPixmap texture = ReadPicture(Out("sheet.png"));
  // Five 12 x 12 pictures 1 pixel apart fill one row exactly: 64 x 12 where the power-of-two texture is 64 x 32.
  EXPECT_EQ(std::make_pair(texture.Width(), texture.Height()), std::make_pair(64, 12));
}

// tessimage cannot describe trimming, so the run stops with kExitUsage and a notice naming the
// formats that can.
TEST_F(PipelineRunTest, TrimmingIsRefusedByFormatsThatCannotSayItAndADryRunWritesNothing) {
  options.atlas.trim = true;
  options.format = "tessimage";
  EXPECT_EQ(Run(options), kExitUsage);
  EXPECT_EQ(notices.messages.back().text,
            "The tessimage format cannot say where a trimmed picture sits; use --trim with json-hash, json-array, "
            "sparrow, libgdx, bmfont, bmfont-xml, phaser3, css or cocos2d-plist.");
  options.format = "json-hash";
  options.atlas.size = {64, 64};
  // 64 x 64 holds all five pictures; the dry run writes neither the outputs nor the project, and
  // out stays empty.
  options.dryRun = true;
  options.projectPath = Out("sheet.tsp");
  EXPECT_EQ(Run(options), kExitDone);
  EXPECT_EQ(out.str(), "5 entries, 5 packed, 0 not packed; dry run, no files written\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("out")));
}

// A picture that fits the texture only turned: first fit cannot turn it, the
// line formats cannot say it is turned, JSON says so; a project keeps --rotate.
TEST_F(PipelineRunTest, RotationNeedsMaxRectsAndAFormatThatCanSayAPictureIsTurned) {
  // A 30 x 8 picture fits 16 x 32 only turned to 8 x 30; first fit refuses --rotate, and MaxRects
  // with cocos is refused for the format, both before anything is written.
  options.inputs = {AddPicture("long.png", 30, 8, 1)};
  options.atlas.size = {16, 32};
  options.atlas.rotate = true;
  EXPECT_EQ(Run(options), kExitUsage);
  EXPECT_EQ(notices.messages.back().text, "--rotate needs --packer maxrects: first fit places every picture as it is.");
  options.atlas.packer = TPacker::MaxRects;
  options.format = "cocos";
  EXPECT_EQ(Run(options), kExitUsage);
  EXPECT_EQ(notices.messages.back().text,
            "The cocos format cannot say which pictures lie turned; use --rotate with json-hash, json-array, sparrow, "
            "libgdx, phaser3 or cocos2d-plist.");
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("out")));
  options.format = "json-hash";
  options.projectPath = Out("sheet.tsp");
  // The options are built in code and not parsed, so given is set by hand; the saved settings then
  // hold exactly the packer and rotate lines.
  options.given = {"packer", "rotate"};
  EXPECT_EQ(Run(options), kExitDone);
  // The frame keeps the picture's unturned size, 30 x 8, with rotated set to true.
  EXPECT_NE(ReadBytes(Out("sheet.json")).find("\"frame\": {\"x\": 0, \"y\": 0, \"w\": 30, \"h\": 8}, \"rotated\": true"),
            std::string::npos)
      << ReadBytes(Out("sheet.json"));
  SilentNotices silent;
  TSheet sheet(silent, 1);
  const TProjectOutcome opened = OpenProjectFile(sheet, Out("sheet.tsp"));
  ASSERT_TRUE(opened.settings);
  EXPECT_EQ(SettingsText(*opened.settings), "packer=maxrects\nrotate=1\n");
}

// Relative paths are parsed, then the working directory moves to the test folder so they resolve
// there. The first run's bytes are kept and its outputs deleted, and a run of the project alone
// must write the same bytes.
TEST_F(PipelineRunTest, AProjectKeepsTheSettingsItWasMadeWithAndARunOfItAloneWritesTheSameFiles) {
  const auto made = Parse({"--trim", "--alias", "--extrude", "1", "--size", "auto", "-f", "libgdx", "-o", "out/a.png",
                           "--save-project", "out/game/a.tsp", "in/p0.png", "in/p1.png", "in/p2.png", "in/p4.png"});
  ASSERT_TRUE(made.options);
  // Kept so the directory can be put back once the project has been read.
  const auto here = std::filesystem::current_path();
  std::filesystem::create_directories(dir.File("out/game"));
  std::filesystem::current_path(dir.File(""));
  EXPECT_EQ(Run(*made.options), kExitDone);
  const std::string texture = ReadBytes("out/a.png"), atlas = ReadBytes("out/a.atlas");
  std::filesystem::remove("out/a.png");
  std::filesystem::remove("out/a.atlas");

  const auto rerun = Parse({"out/game/a.tsp"});
  EXPECT_EQ(Run(*rerun.options), kExitDone);
  EXPECT_EQ(out.str(), "texture 32 x 32, 4 entries, 4 packed, 0 not packed; wrote out/a.png, out/a.atlas\n");
  EXPECT_EQ(ReadBytes("out/a.png"), texture);
  EXPECT_EQ(ReadBytes("out/a.atlas"), atlas);

  // Overrides on top of the project are used for this run; the dry run writes nothing, so the
  // project still holds format=libgdx afterwards.
  const auto overridden = Parse({"out/game/a.tsp", "-f", "sparrow", "--dry-run"});
  EXPECT_EQ(Run(*overridden.options), kExitDone);
  EXPECT_EQ(out.str(), "texture 32 x 32, 4 entries, 4 packed, 0 not packed; dry run, no files written\n");
  SilentNotices silent;
  TSheet sheet(silent, 1);
  const TProjectOutcome opened = OpenProjectFile(sheet, "out/game/a.tsp");
  std::filesystem::current_path(here);
  ASSERT_TRUE(opened.settings);
  // The output is stored relative to the project's folder: out/game/a.tsp sees out/a.png as
  // ../a.png.
  EXPECT_EQ(opened.settings->output, "../a.png");
  // The settings come out in a fixed order (size, format, output, trim, alias, extrude), not the
  // command line's.
  EXPECT_EQ(SettingsText(*opened.settings), "size=auto\nformat=libgdx\noutput=../a.png\ntrim=1\nalias=1\nextrude=1\n");
}

// With no output and no given options the project is still written whole but carries no settings.
TEST_F(PipelineRunTest, AProjectSavedWithoutExportOptionsHasNoSettings) {
  options.output.clear();
  options.atlas.size = {64, 64};
  options.projectPath = Out("plain.tsp");
  EXPECT_EQ(Run(options), kExitDone);
  SilentNotices silent;
  TSheet sheet(silent, 1);
  const TProjectOutcome opened = OpenProjectFile(sheet, Out("plain.tsp"));
  EXPECT_TRUE(opened.complete);
  EXPECT_FALSE(opened.settings);
}

}  // namespace
}  // namespace tessarin
