#include "platform/input_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "sheet/recording_notices.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Messages = std::vector<RecordingNotices::Message>;

Names PathsOf(const TExpandedInputs& expanded) {
  Names paths;
  for (const auto& input : expanded.inputs) paths.push_back(input.path);
  return paths;
}

Names EntryNamesOf(const TExpandedInputs& expanded) {
  Names names;
  for (const auto& input : expanded.inputs) names.push_back(input.name);
  return names;
}

// Folders f0 .. f12 side by side, each holding one picture and, but the last,
// two links (a and b) to the next: 13 real folders that the links lead to by
// 2^13 - 1 paths. Each folder is read once, through the first link that
// reaches it, and each second link costs one notice.
TEST(InputPathsTest, LinksThatFanOutReadEachFolderOnce) {
  constexpr int kDepth = 12;
  TempDir dir;
  for (int i = 0; i <= kDepth; ++i) {
    dir.Write("f" + std::to_string(i) + "/p" + std::to_string(i) + ".png", "");
    if (i < kDepth) {
      for (const char* link : {"a", "b"}) {
        fs::create_directory_symlink("../f" + std::to_string(i + 1), dir.File("f" + std::to_string(i) + "/" + link));
      }
    }
  }
  RecordingNotices notices;
  std::string error;
  const auto expanded = ExpandInputs({dir.File("f0")}, {true, EntryNaming::Relative}, notices, error);
  ASSERT_TRUE(expanded) << error;

  Names names, skipped;
  std::string prefix;
  for (int i = 0; i <= kDepth; ++i) {
    names.push_back(prefix + "p" + std::to_string(i));
    if (i < kDepth) skipped.push_back(dir.File("f0/" + prefix + "b"));
    prefix += "a/";
  }
  // A folder's link "a" sorts before its picture, so the deepest picture comes first.
  EXPECT_EQ(EntryNamesOf(*expanded), Names(names.rbegin(), names.rend()));
  Messages expected;
  // The deepest second link is met first, on the way back up.
  for (auto it = skipped.rbegin(); it != skipped.rend(); ++it) {
    expected.push_back({"Skipped a folder that was already read: " + *it, false});
  }
  EXPECT_EQ(notices.messages, expected);
  EXPECT_EQ(expanded->folders.size(), static_cast<size_t>(kDepth + 1));
}

// A folder given again, by another spelling or link, or already read below
// another given folder, adds nothing and tells nothing; a file given twice is
// asked for twice.
TEST(InputPathsTest, ARealFolderGivenAgainIsReadOnce) {
  TempDir dir;
  const std::string one = dir.Write("art/one.png", "");
  const std::string two = dir.Write("art/sub/two.png", "");
  fs::create_directory_symlink("art", dir.File("alias"));
  struct Case {
    Names given;
    bool recursive;
    Names paths;
  };
  const std::vector<Case> cases = {
      {{dir.File("art"), dir.File("art")}, false, {one}},
      {{dir.File("art"), dir.File("art/"), dir.File("alias")}, true, {one, two}},
      {{dir.File("art"), dir.File("art/sub")}, true, {one, two}},
      {{dir.File("art/sub"), dir.File("art")}, false, {two, one}},
      {{one, one}, false, {one, one}},
  };
  for (const auto& test : cases) {
    RecordingNotices notices;
    std::string error;
    const auto expanded = ExpandInputs(test.given, {test.recursive, EntryNaming::File}, notices, error);
    ASSERT_TRUE(expanded) << error;
    Names paths;
    for (const auto& path : PathsOf(*expanded)) paths.push_back(fs::path(path).lexically_normal().string());
    EXPECT_EQ(paths, test.paths) << test.given.size() << " inputs, first " << test.given[0];
    EXPECT_EQ(notices.messages, Messages{});
  }
}

}  // namespace
}  // namespace tessarin
