#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cli_fixture.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A tree of pictures with nested folders, names that sort differently as
// bytes and as words, a file beside a folder of the same stem, a space in a
// name and a symbolic link that leads back up the tree.
class FolderTreeTest : public CliTest {
 protected:
  void SetUp() override {
    AddPicture("art/zeta.png", 2, 2, 1);
    AddPicture("art/Beta.png", 2, 2, 2);
    AddPicture("art/creatures/snowball/walk-0.png", 2, 2, 3);
    AddPicture("art/creatures/angrystone/attacking-0.png", 2, 2, 4);
    AddPicture("art/creatures/angrystone/my idle.bmp", 2, 2, 5);
    AddPicture("art/creatures.png", 2, 2, 6);
    AddPicture("art/creatures/notes.txt", 2, 2, 7);
    fs::create_directory_symlink("../..", dir.NewFile("in/art/creatures/snowball/up"));
  }

  std::vector<std::string> PackedNames(const TInputScan& scan, const std::vector<std::string>& extra = {}) {
    PackOptions options;
    options.inputs = {dir.File("in/art")};
    options.inputs.insert(options.inputs.end(), extra.begin(), extra.end());
    options.scan = scan;
    options.output = Out("sheet.png");
    EXPECT_EQ(Run(options), kExitDone) << out.str();
    return RowNames(ReadBytes(Out("sheet.tsi")));
  }
};

TEST_F(FolderTreeTest, RecursiveInputEntersEveryFolderDepthFirstInByteOrder) {
  const std::string loop = dir.File("in/art/creatures/snowball/up");
  const Names relative = {"Beta", "creatures/angrystone/attacking-0", "creatures/angrystone/my_idle",
                          "creatures/snowball/walk-0", "creatures", "zeta"};
  EXPECT_EQ(PackedNames({true, EntryNaming::Relative}), relative);
  EXPECT_EQ(notices.messages, (Messages{{"Skipped a folder that leads back into itself: " + loop, false}}));

  // Named after the file alone, as without recursion; a file given directly keeps its name.
  notices.messages.clear();
  const std::string direct = AddPicture("loose/hero one.png", 2, 2, 8);
  EXPECT_EQ(PackedNames({true, EntryNaming::File}, {direct}),
            (Names{"Beta", "attacking-0", "my_idle", "walk-0", "creatures", "zeta", "hero_one"}));

  // Without recursion only the folder's own pictures, whatever the naming.
  notices.messages.clear();
  EXPECT_EQ(PackedNames({false, EntryNaming::Relative}), (Names{"Beta", "creatures", "zeta"}));
  EXPECT_EQ(notices.messages, Messages{});
}

// Permissions do not stop a privileged user, so the check runs in a child
// process that gives up its privileges first when it has them.
TEST_F(FolderTreeTest, AnUnreadableSubFolderIsSkippedWithANotice) {
  const std::string locked = dir.File("in/art/creatures/angrystone");
  for (fs::path path = locked; path.string().size() >= dir.Path().size(); path = path.parent_path()) {
    chmod(path.c_str(), 0755);
  }
  chmod(locked.c_str(), 0);
  const auto check = [&] {
    if (geteuid() == 0 && setuid(65534) != 0) std::exit(2);
    RecordingNotices seen;
    std::string error;
    const auto expanded = ExpandInputs({dir.File("in/art")}, {true, EntryNaming::Relative}, seen, error);
    Names names;
    for (const auto& input : expanded->inputs) names.push_back(input.name);
    const bool skipped = seen.messages.size() == 2 &&
                         seen.messages[0].text.starts_with("Cannot list folder: " + locked + " (") &&
                         seen.messages[0].text.ends_with("); skipped") && !seen.messages[0].serious;
    std::exit(skipped && names == Names{"Beta", "creatures/snowball/walk-0", "creatures", "zeta"} ? 0 : 1);
  };
  EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
  chmod(locked.c_str(), 0755);
}

// A project saved from a folder tree keeps the folder and how it was read: a
// run on the project reads it again and adds the pictures that are new, named
// as before, after the project's entries.
TEST_F(FolderTreeTest, AProjectReadsItsFoldersAgain) {
  PackOptions save;
  save.inputs = {dir.File("in/art")};
  save.scan = {true, EntryNaming::Relative};
  save.given = {"recursive", "names"};
  save.projectPath = dir.File("in/game.tsp");
  ASSERT_EQ(Run(save), kExitDone) << out.str();

  AddPicture("art/creatures/snowball/walk-1.png", 2, 2, 9);
  PackOptions rerun;
  rerun.inputs = {dir.File("in/game.tsp")};
  rerun.output = Out("sheet.png");
  ASSERT_EQ(Run(rerun), kExitDone) << out.str();
  EXPECT_EQ(RowNames(ReadBytes(Out("sheet.tsi"))),
            (Names{"Beta", "creatures/angrystone/attacking-0", "creatures/angrystone/my_idle",
                   "creatures/snowball/walk-0", "creatures", "zeta", "creatures/snowball/walk-1"}));
}

}  // namespace
}  // namespace tessarin
