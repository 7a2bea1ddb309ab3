// WebP textures from the packer: --quality, pages named .webp, and the quality
// a project keeps for the next run.

#include <iostream>

#include "cli/pack_options.h"
#include "cli_fixture.h"
#include "files/export_settings.h"

namespace tessarin {
namespace {

// Pairs the parse result with whatever ParseCommandLine wrote to std::cerr, so refusals can be
// checked by their message text.
struct TParsed {
  ParsedCommandLine parsed;
  std::string errors;  // what the parser printed to standard error
};

// Prepends a program name as argv[0] and redirects std::cerr into a string stream only around the
// ParseCommandLine call; the original buffer is put back before the captured text is read, so
// later output reaches the real standard error again.
TParsed Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "tessarin-pack");
  std::ostringstream errors;
  std::streambuf* const before = std::cerr.rdbuf(errors.rdbuf());
  TParsed result{ParseCommandLine(static_cast<int>(arguments.size()), arguments.data()), ""};
  std::cerr.rdbuf(before);
  result.errors = errors.str();
  return result;
}

// The kind of a WebP file's image: "VP8L" lossless, "VP8X" extended (the
// lossy one with alpha), "VP8 " lossy; empty when it is no WebP.
std::string WebPKind(const std::string& bytes) {
  // Needs at least 16 bytes: the "RIFF" tag at offset 0, "WEBP" at offset 8, and the four-byte
  // chunk tag at offset 12, which is returned.
  if (bytes.size() < 16 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WEBP") return "";
  return bytes.substr(12, 4);
}

TEST(WebPOptionsParseTest, QualityIsTakenOnlyForAWebPTexture) {
  // The extension check ignores case, so ".WebP" counts; given holds the long names of the options
  // set on the command line.
  const TParsed webp = Parse({"a.png", "-o", "out/a.WebP", "--quality", "70"});
  ASSERT_TRUE(webp.parsed.options);
  EXPECT_EQ(webp.parsed.options->quality, 70);
  EXPECT_EQ(webp.parsed.options->given, (std::set<std::string>{"output", "quality"}));
  // Without --quality the optional quality stays unset, and a .webp output is written lossless.
  EXPECT_FALSE(Parse({"a.png", "-o", "out/a.webp"}).parsed.options->quality);
  // Without -o the output may come from a project, which decides.
  EXPECT_TRUE(Parse({"p.tsp", "--quality", "0"}).parsed.options);

  // Every refused command line must give the usage exit code and print its message, found as a
  // substring of the captured errors; "out/a" with no extension is reported as out/a.png.
  const struct {
    std::vector<const char*> arguments;
    const char* error;
  } refused[] = {
      {{"a.png", "-o", "out/a.png", "--quality", "70"},
       "--quality: only a .webp texture can be lossy, and out/a.png is not one"},
      {{"a.png", "-o", "out/a", "--quality", "70"}, "--quality: only a .webp texture can be lossy, and out/a.png is not one"},
      {{"a.png", "-o", "out/a.webp", "--quality", "101"}, "--quality: Value 101 not in range 0 to 100"},
  };
  for (const auto& c : refused) {
    const TParsed parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.parsed.exitCode, kExitUsage) << c.error;
    EXPECT_NE(parsed.errors.find(c.error), std::string::npos) << parsed.errors;
  }
}

class WebPRunTest : public CliTest {};

TEST_F(WebPRunTest, PagesAreWebPFilesTheDescriptorsNameAndAProjectKeepsTheQuality) {
  // Five 12 x 12 pictures fit four to a 32 x 32 texture (two by two), so with --multipack the run
  // makes two pages, sheet-0 and sheet-1, each with its own json-hash descriptor.
  std::vector<const char*> arguments = {"--multipack", "-W", "32", "-H", "32", "-f", "json-hash", "-o", "out/sheet.webp"};
  std::vector<std::string> inputs;
  for (int i = 0; i < 5; ++i) inputs.push_back(AddPicture("p" + std::to_string(i) + ".png", 12, 12, i));
  for (const auto& input : inputs) arguments.push_back(input.c_str());
  const auto here = std::filesystem::current_path();
  std::filesystem::create_directories(dir.File("out"));
  // Working inside the temporary folder makes the relative out/ paths land there and appear
  // relatively in the printed summary; the old folder is restored once the project is opened.
  std::filesystem::current_path(dir.File(""));

  const TParsed lossless = Parse(arguments);
  ASSERT_TRUE(lossless.parsed.options);
  EXPECT_EQ(Run(*lossless.parsed.options), kExitDone);
  EXPECT_EQ(out.str(),
            "2 textures (32 x 32, 32 x 32), 5 entries, 5 packed, 0 not packed; wrote out/sheet-0.webp, "
            "out/sheet-1.webp, out/sheet-0.json, out/sheet-1.json\n");
  // Without --quality the page is lossless.
  EXPECT_EQ(WebPKind(ReadBytes("out/sheet-0.webp")), "VP8L");
  EXPECT_NE(ReadBytes("out/sheet-1.json").find("\"image\": \"sheet-1.webp\""), std::string::npos);

  // Appending to the same arguments reruns the pack lossy at 40 and stores the settings in
  // out/sheet.tsp.
  for (const char* more : {"--quality", "40", "--save-project", "out/sheet.tsp"}) arguments.push_back(more);
  EXPECT_EQ(Run(*Parse(arguments).parsed.options), kExitDone);
  const std::string lossy = ReadBytes("out/sheet-0.webp");
  EXPECT_EQ(WebPKind(lossy), "VP8X");
  // The page is deleted so that the run from the project alone must write it again; equal bytes
  // show the project kept quality 40.
  std::filesystem::remove("out/sheet-0.webp");
  EXPECT_EQ(Run(*Parse({"out/sheet.tsp"}).parsed.options), kExitDone);
  EXPECT_EQ(ReadBytes("out/sheet-0.webp"), lossy);
  SilentNotices silent;
  TSheet sheet(silent, 1);
  const TProjectOutcome opened = OpenProjectFile(sheet, "out/sheet.tsp");
  std::filesystem::current_path(here);
  ASSERT_TRUE(opened.settings);
  // The project stores the output relative to its own folder, so out/sheet.webp is kept as
  // sheet.webp.
  EXPECT_EQ(SettingsText(*opened.settings),
            "size=32x32\nformat=json-hash\noutput=sheet.webp\nmultipack=1\nquality=40\n");
}

}  // namespace
}  // namespace tessarin
