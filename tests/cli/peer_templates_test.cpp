// Templates written for the free texture packer render in Tessarin exactly as
// mustache.js renders them with the data --template-data writes (the expected
// files of tests/data/peer_templates come from scripts/peer_templates.sh), and
// a template that cannot be used is a usage error that writes nothing.

#include <filesystem>
#include <iostream>

#include "cli/pack_command.h"
#include "cli/pack_options.h"
#include "cli_fixture.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(TESSARIN_TEST_DATA) + "/peer_templates";
const std::string kOwnTemplates = std::string(TESSARIN_TEST_DATA) + "/../../templates";

class PeerTemplatesTest : public CliTest {
 protected:
  // Parses the arguments, keeping what the parser prints to standard error.
  ParsedCommandLine Parse(std::vector<std::string> arguments, std::string& errors) {
    arguments.insert(arguments.begin(), "tessarin-pack");
    std::vector<const char*> argv;
    for (const auto& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream caught;
    std::streambuf* const kept = std::cerr.rdbuf(caught.rdbuf());
    ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    std::cerr.rdbuf(kept);
    errors = caught.str();
    return parsed;
  }

  // The arguments the fixture's data was written with, and the template's.
  std::vector<std::string> PackArguments(const std::vector<std::string>& templateArguments) {
    std::vector<std::string> arguments = {"-q", "-r", "--names", "relative", kFixture + "/sprites", "-o",
                                          Out("atlas.png"), "--trim", "-W", "8", "-H", "8", "--multipack",
                                          "--attach", "sub/walk=sub/walk1"};
    arguments.insert(arguments.end(), templateArguments.begin(), templateArguments.end());
    return arguments;
  }

  // Packs with the template and compares each page's file with the expected ones.
  void ExpectRenderedAsExpected(const std::vector<std::string>& templateArguments, const std::string& name,
                                const std::string& extension) {
    SCOPED_TRACE(name);
    std::string errors;
    const ParsedCommandLine parsed = Parse(PackArguments(templateArguments), errors);
    ASSERT_TRUE(parsed.options) << errors;
    ASSERT_EQ(Run(*parsed.options), kExitDone);
    int pages = 0;
    for (; fs::exists(kFixture + "/expected/" + name + "." + std::to_string(pages)); ++pages) {
      const std::string page = std::to_string(pages);
      EXPECT_EQ(ReadBytes(Out("atlas-" + page + "." + extension)), ReadBytes(kFixture + "/expected/" + name + "." + page))
          << "page " << page;
    }
    EXPECT_GT(pages, 1);
  }
};

TEST_F(PeerTemplatesTest, TemplatesRenderAsMustacheJsRendersTheirData) {
  for (const auto& file : fs::directory_iterator(kFixture + "/templates")) {
    const std::string name = file.path().stem().string();
    ExpectRenderedAsExpected({"--template", file.path().string(), "--template-ext", "out"}, name, "out");
  }
  // Tessarin's own, named X.EXT.mst, which gives the extension.
  for (const std::string name : {"phaser3.json", "css.css", "cocos2d-plist.plist"}) {
    ExpectRenderedAsExpected({"--template", kOwnTemplates + "/" + name + ".mst"}, name, fs::path(name).extension().string().substr(1));
  }
}

TEST_F(PeerTemplatesTest, TemplatesThatCannotBeUsedAreUsageErrors) {
  const std::string broken = dir.NewFile("broken.txt.mst"), unnamed = dir.NewFile("plain.mst");
  WriteBytes(broken, "{{#rects}}\n{{name}}\n{{/pages}}\n");
  WriteBytes(unnamed, "{{config.imageName}}\n");
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--template", broken},
       "--template: " + broken + " does not parse: line 3: \"pages\" closes the section \"rects\" opened on line 1"},
      {{"--template", unnamed}, "--template: give --template-ext EXT: " + unnamed + " is not named X.EXT.mst"},
      {{"--template", dir.NewFile("missing.txt.mst")}, "--template: cannot read " + dir.NewFile("missing.txt.mst")},
      {{"--template", unnamed, "--template-ext", "a/b"}, "--template-ext: not a file extension: a/b"},
      {{"--template", unnamed, "-f", "json-hash"}, "--format excludes --template"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::string errors;
    const ParsedCommandLine parsed = Parse(PackArguments(c.arguments), errors);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, kExitUsage);
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
  }
  EXPECT_FALSE(fs::exists(Out("atlas-0.png")));
}

}  // namespace
}  // namespace tessarin
