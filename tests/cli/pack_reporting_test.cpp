#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "cli_fixture.h"

namespace tessarin {
namespace {

class PackReportingTest : public CliTest {};

// The timings name every phase once, in order, each with whole milliseconds;
// the phases done on all cores at once with others are summed over them.
TEST_F(PackReportingTest, TimingsGiveOneLinePerPhaseInOrder) {
  PackOptions options;
  options.inputs = {AddPicture("a.png", 4, 4, 1), AddPicture("b.png", 3, 3, 2)};
  options.output = Out("sheet.png");
  std::ostringstream timings;
  ASSERT_EQ(RunPack(options, notices, out, {nullptr, &timings}), kExitDone);
  const std::regex lines(
      "read \\d+ ms \\(summed over \\d+ threads\\)\n"
      "decode \\d+ ms \\(summed over \\d+ threads\\)\n"
      "load \\d+ ms\npack \\d+ ms\ncompose \\d+ ms \\(summed over \\d+ threads\\)\nencode \\d+ ms\nwrite \\d+ ms\n");
  EXPECT_TRUE(std::regex_match(timings.str(), lines)) << timings.str();
}

// The progress line counts the files as they are added, and is wiped before a
// notice and at the end, so that nothing is left of it on the terminal.
TEST_F(PackReportingTest, ProgressLineCountsFilesAndClearsItselfForNotices) {
  PackOptions options;
  const std::string missing = dir.NewFile("in/missing.png");
  options.inputs = {AddPicture("a.png", 4, 4, 1), missing};
  std::ostringstream terminal;
  ASSERT_EQ(RunPack(options, notices, out, {&terminal, nullptr}), kExitInput);
  const std::string shown = terminal.str();
  EXPECT_EQ(shown.rfind("\rLoading 0/2 files", 0), 0u) << shown;
  EXPECT_NE(shown.find("\rLoading 2/2 files"), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 19), "\r" + std::string(17, ' ') + "\r");
  EXPECT_EQ(notices.messages, Messages({{"Could not load: " + missing + " (No such file or directory)", false}}));
}

TEST_F(PackReportingTest, NothingIsReportedUnlessAsked) {
  PackOptions options;
  options.inputs = {AddPicture("a.png", 4, 4, 1)};
  EXPECT_EQ(Run(options), kExitDone);
  EXPECT_EQ(out.str(), "1 entry, 1 packed, 0 not packed; no files written\n");
}

}  // namespace
}  // namespace tessarin
