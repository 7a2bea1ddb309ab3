/*
 * Tests how fonts are found and grouped. ListFontFiles walks a folder tree for font files,
 * TMIFont::Load turns a path into a font or null, TFontFamilies groups loaded fonts by family
 * name, and SystemFontFolders lists the folders a system scan covers. The fonts are the DejaVu
 * files named in freetype_reference.h.
 */
#include "fonts/font_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/temp_dir.h"
#include "freetype_reference.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

TEST(FontFilesTest, ScanFindsFontsInSubFoldersByExtensionSortedByPath) {
  TempDir dir;
  const auto copy = [&dir](const std::string& from, const std::string& name) {
    const std::string path = dir.NewFile(name);
    fs::copy_file(from, path);
    return path;
  };
  // Matching by extension ignores case (Mono.TTF is found), while Sans.ttf.bak, readme.txt and the
  // folder named d.ttf below are not listed.
  const std::string mono = copy(kSansMono, "b/sub/Mono.TTF");
  const std::string bold = copy(kSansBold, "a/Bold.otf");
  const std::string sans = copy(kSans, "Sans.ttf");
  // Content is not checked when listing, so this file is listed; only loading it fails.
  const std::string broken = dir.Write("a/broken.ttf", "not a font");
  copy(kSans, "c/Sans.ttf.bak");
  dir.Write("c/readme.txt", "fonts");
  fs::create_directories(dir.File("d.ttf"));

  // Sorted by whole path in byte order: the root's Sans.ttf comes before a/ because 'S' sorts
  // below 'a', and a/Bold.otf before a/broken.ttf because 'B' sorts below 'b'.
  EXPECT_EQ(ListFontFiles(dir.Path()), (Texts{sans, bold, broken, mono}));
  // A listed file that FreeType cannot open is left out when fonts are loaded.
  EXPECT_EQ(TMIFont::Load(broken, 18, TMIFont::SMOOTH), nullptr);
  EXPECT_TRUE(TMIFont::Load(mono, 18, TMIFont::SMOOTH));
  // A folder that does not exist gives an empty list rather than an error.
  EXPECT_EQ(ListFontFiles(dir.File("missing")), Texts{});
}

TEST(FontFilesTest, FamiliesInNameOrderWithTypefacesInTheOrderAdded) {
  TFontFamilies families;
  for (const auto& path : {kSansMono, kSansBold, kSans}) families.Add(TMIFont::Load(path, 18, TMIFont::SMOOTH));
  // A null font is not counted, and Sans and Sans Bold share one family, so three loads give two
  // families.
  families.Add(nullptr);
  ASSERT_EQ(families.Count(), 2);
  EXPECT_EQ(families.NameAt(0), "DejaVu Sans");
  EXPECT_EQ(families.NameAt(1), "DejaVu Sans Mono");
  Texts urls;
  for (const auto& font : families.TypefacesAt(0)) urls.push_back(font->url);
  // Typefaces keep the order they were added, Bold before Sans, even though families are listed by
  // name.
  EXPECT_EQ(urls, (Texts{kSansBold, kSans}));
  for (const int outside : {-1, 2}) {
    EXPECT_EQ(families.NameAt(outside), "");
    EXPECT_TRUE(families.TypefacesAt(outside).empty());
  }
  families.Clear();
  EXPECT_EQ(families.Count(), 0);
}

// The set-up installs DejaVu into the system's fonts, so a scan of the system
// folders finds it, and no file is found twice.
TEST(FontFilesTest, SystemFoldersExistOnceAndHoldTheInstalledFonts) {
  const Texts folders = SystemFontFolders();
  Texts found;
  for (const auto& folder : folders) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    // canonical resolves links, so one file reached through two folders counts once in the
    // duplicate check.
    for (const auto& file : ListFontFiles(folder)) found.push_back(fs::canonical(file).string());
  }
  EXPECT_EQ(std::set<std::string>(found.begin(), found.end()).size(), found.size());
  EXPECT_NE(std::find(found.begin(), found.end(), fs::canonical(kSans).string()), found.end());
}

}  // namespace
}  // namespace tessarin
