/*
 * Runs the built tessarin-pack through the shell with std::system, with standard output and
 * standard error sent to files. The tests check the exit code, each stream's text and what appears
 * in the out folder. The cases cover usage errors, help and version, notices against the summary,
 * and run errors. Arguments are shell words, so '' passes an empty path. <sys/wait.h> supplies the
 * macros that decode the status that std::system returns.
 */
#include <sys/wait.h>

#include "cli_fixture.h"

namespace tessarin {
namespace {

using Names = std::vector<std::string>;

// The built tessarin-pack run as a program, its output streams caught in files.
class BinaryTest : public CliTest {
 protected:
  struct Result {
    int exitCode;
    std::string out;
    std::string err;
  };

  // WEXITSTATUS has meaning only when the program exited normally, so a run killed by a signal
  // fails the WIFEXITED check, which names the command.
  Result RunBinary(const std::string& arguments) {
    const std::string out = dir.NewFile("stdout"), err = dir.NewFile("stderr");
    const std::string command = std::string(TESSARIN_PACK_PATH) + " " + arguments + " >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    return {WEXITSTATUS(status), ReadBytes(out), ReadBytes(err)};
  }
};

TEST_F(BinaryTest, UsageErrorsExitOneNamingTheOptionAndWriteNothing) {
  const std::string picture = AddPicture("a.png", 2, 2, 1);
  const std::string output = " -o " + Out("sheet.png") + " ";
  // Each "named" string only has to appear somewhere in standard error. 0 and 16385 fall just
  // outside the accepted 1..16384 sides. Upper-case TESSIMAGE is refused as a format. --max-size
  // is refused without --size auto. The first case gives no input at all.
  const struct {
    std::string arguments;
    std::string named;
  } cases[] = {
      {output, "INPUT"},
      {"-W 0" + output + picture, "--width"},
      {"-W 16385" + output + picture, "--width"},
      {"--width abc" + output + picture, "--width"},
      {"-H 0" + output + picture, "--height"},
      {"-H 16385" + output + picture, "--height"},
      {"-s -1" + output + picture, "--spacing"},
      {"--format bogus" + output + picture, "--format"},
      {"-f TESSIMAGE" + output + picture, "--format"},
      {"--sort bogus" + output + picture, "--sort"},
      {"--bogus" + output + picture, "--bogus"},
      {"--font-size 0 --font f.ttf" + output, "--font-size"},
      {"--font-size 513 --font f.ttf" + output, "--font-size"},
      {"--cell 0x24 --font f.ttf" + output, "--cell"},
      {"--cell 1025x24 --font f.ttf" + output, "--cell"},
      {"--cell 16 --font f.ttf" + output, "--cell"},
      {"--cell 16x24x2 --font f.ttf" + output, "--cell"},
      {"--size auto -W 64" + output + picture, "--size"},
      {"--size 64" + output + picture, "--size"},
      {"--max-size 64" + output + picture, "--max-size"},
      {"--size auto --max-size 0" + output + picture, "--max-size"},
      {"--size auto --max-size 16385" + output + picture, "--max-size"},
      {"-o '' " + picture, "--output: the path is empty"},
      {"--save-project '' " + picture, "--save-project: the path is empty"},
      {"--pivot a=half,1" + output + picture, "--pivot: expected X,Y, fractions of the picture such as 0.5,1"},
      {"--pivot a=0.5" + output + picture, "--pivot: expected X,Y"},
      {"--pivot 0.5,1" + output + picture, "--pivot: expected NAME=X,Y"},
      {"--default-pivot 0.5,nan" + output + picture, "--default-pivot: expected X,Y"},
      {"--nine-slice a=1,1,1" + output + picture, "--nine-slice: expected LEFT,TOP,RIGHT,BOTTOM, whole pixels"},
      {"--nine-slice a=1,1,1,-1" + output + picture, "--nine-slice: expected LEFT,TOP,RIGHT,BOTTOM"},
      {"--nine-slice a=1,1,1,1.5" + output + picture, "--nine-slice: expected LEFT,TOP,RIGHT,BOTTOM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result result = RunBinary(c.arguments);
    EXPECT_EQ(result.exitCode, kExitUsage);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
    // No usage error writes anything to the out folder.
    EXPECT_EQ(dir.Listing("out"), Names{});
  }
}

TEST_F(BinaryTest, HelpAndVersionExitZeroOnStandardOutput) {
  const Result help = RunBinary("--help");
  EXPECT_EQ(help.exitCode, kExitDone);
  EXPECT_NE(help.out.find("Usage: tessarin-pack [OPTIONS] [INPUT...]"), std::string::npos) << help.out;
  // Each of these options must appear somewhere in the help text.
  for (const char* option : {"--output", "--format", "--width", "--height", "--spacing", "--sort", "--apply",
                             "--save-project", "--allow-unpacked", "--quiet", "--version", "--size", "--max-size"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.err, "");

  const Result version = RunBinary("--version");
  EXPECT_EQ(version.exitCode, kExitDone);
  EXPECT_EQ(version.out, "tessarin-pack 0.1.0\n");
  EXPECT_EQ(version.err, "");
}

// The notices of the run (an effect refusing a cut, an effect asked of a
// spacer) are lines on standard error; the summary is the one line on standard output.
TEST_F(BinaryTest, NoticesGoToStandardErrorAndTheSummaryToStandardOutput) {
  // TSizeFilter with a multiplier of -1 is refused on the 4 x 4 picture a, and TBoldFilter asked
  // of the spacer gap gives "No rect select."; a and the animation project make 5 entries.
  const std::string arguments = "-o " + Out("sheet.png") + " --apply a=TSizeFilter:multiplier=-1" +
                                " --apply gap=TBoldFilter " + AddPicture("a.png", 4, 4, 1) + " " +
                                AddAnimationProject("anim.tsp");
  const std::string notices = "TSizeFilter: the picture of a (4 x 4) is too small to cut 2 pixels from every edge.\n"
                              "No rect select.\n";

  const Result loud = RunBinary("-W 32 -H 32 " + arguments);
  EXPECT_EQ(loud.exitCode, kExitDone);
  EXPECT_EQ(loud.err, notices);
  EXPECT_EQ(loud.out, "5 entries, 5 packed, 0 not packed; wrote " + Out("sheet.png") + ", " + Out("sheet.tsi") + "\n");

  // With 8 x 8, not every entry fits, so the exit is kExitUnpacked. -q silences only the summary:
  // the notices still reach standard error, and both files are still written.
  const Result quiet = RunBinary("-q -W 8 -H 8 " + arguments);
  EXPECT_EQ(quiet.exitCode, kExitUnpacked);
  EXPECT_EQ(quiet.err, notices);
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(dir.Listing("out"), (Names{"sheet.png", "sheet.tsi"}));
}

TEST_F(BinaryTest, RunErrorsGiveTheirExitCodeAndOneLineOnStandardError) {
  const std::string picture = AddPicture("a.png", 2, 2, 1);
  const std::string missing = dir.NewFile("in/missing.png");
  const struct {
    std::string arguments;
    int exitCode;
    std::string err;
  } cases[] = {
      {picture + " " + missing, kExitInput, "Could not load: " + missing + " (No such file or directory)\n"},
      {"--apply b=TBoldFilter " + picture, kExitUsage, "Unknown entry in --apply b=TBoldFilter: b\n"},
      {"-o " + dir.Path() + "/missing/sheet.png -f none " + picture, kExitOutput,
       "Error saving image: " + dir.Path() + "/missing/sheet.png: No such file or directory; no file was changed.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result result = RunBinary(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.err, c.err);
  }
}

}  // namespace
}  // namespace tessarin
