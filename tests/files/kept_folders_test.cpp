#include "files/kept_folders.h"

#include <gtest/gtest.h>

#include "common/temp_dir.h"

namespace tessarin {
namespace {

// A picture is excluded only when reading the kept folders again would add it
// (directly in a folder, or below one when the folders are read recursively),
// and only once.
TEST(KeptFoldersTest, APictureIsExcludedWhenItsFolderWouldAddItAgain) {
  TempDir dir;
  const std::string art = dir.NewFile("art/x"), project = dir.File("p.tsp");
  TExportSettings settings;
  settings.folders = {"art"};  // kept relative to the project
  const struct {
    const char* file;
    bool recursive;
    const char* kept;  // as the project keeps the exclusion; empty: none
  } cases[] = {
      {"art/bat.png", false, "art/bat.png"},
      {"art/../art/./bat.PNG", false, "art/bat.PNG"},
      {"art/cave/bat.png", false, ""},
      {"art/cave/bat.png", true, "art/cave/bat.png"},
      {"artwork/bat.png", true, ""},
      {"bat.png", true, ""},
      {"art/notes.txt", true, ""},
      {"", true, ""},
  };
  for (const auto& c : cases) {
    settings.scan.recursive = c.recursive;
    const std::string file = *c.file ? dir.File(c.file) : "";
    const std::optional<TExportSettings> excluded = WithExclusion(settings, file, project);
    EXPECT_EQ(excluded ? excluded->excluded.back() : "", c.kept) << c.file;
    if (excluded) {
      EXPECT_FALSE(WithExclusion(*excluded, file, project)) << c.file << " twice";
    }
  }
}

TEST(KeptFoldersTest, ExcludedPicturesAreLeftOutOfTheInputs) {
  TempDir dir;
  const std::vector<PackInput> inputs = {{PackInput::Kind::Image, dir.File("art/a.png"), "a"},
                                         {PackInput::Kind::Image, dir.File("art/b.png"), "b"},
                                         {PackInput::Kind::Image, dir.File("art/c.png"), "c"}};
  const std::vector<PackInput> kept =
      WithoutExcluded(inputs, KeptPaths({"art/./b.png", "art/d.png"}, dir.File("p.tsp")));
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].name, "a");
  EXPECT_EQ(kept[1].name, "c");
}

}  // namespace
}  // namespace tessarin
