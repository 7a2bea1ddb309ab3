/*
 * Checks the text form of TExportSettings. SettingsText writes key=value lines and writes nothing
 * for values left at their defaults. ParseSettingsText reads the lines back into equal settings,
 * skips unknown keys, and refuses any known key whose value is out of range, with an error that
 * names both key and value. SettingsMovedTo rebases relative folders and exclusions when the
 * project file moves.
 */
#include <gtest/gtest.h>

#include "files/export_settings.h"

namespace tessarin {
namespace {

TEST(ExportSettingsTest, EverySettingComesBackAndDefaultsWriteNothing) {
  // Default settings give no text at all.
  EXPECT_EQ(SettingsText({}), "");
  TExportSettings settings;
  settings.atlas = {{512, 128}, false, 2048, 0, true, true, 3, 2, true, 0.3, TPacker::MaxRects,
                    THeuristic::ContactPoint, TSizeRule::MultipleOf4, true};
  settings.atlas.trimMode = TTrimMode::Set;
  settings.atlas.alphaThreshold = 254;
  settings.atlas.trimMargin = 3;
  settings.format = "sparrow";
  settings.output = "../art/sheet é.png";
  settings.premultiply = true;
  settings.quality = 0;
  // The repeated folder must come back too, so duplicates are kept in order, as is the non-ASCII
  // path.
  settings.folders = {"art/creatures", "/shared/ui é", "art/creatures"};
  settings.scan = {true, EntryNaming::Relative};
  settings.excluded = {"art/creatures/bat.png", "/shared/ui é/x.png"};
  std::string error;
  EXPECT_EQ(ParseSettingsText(SettingsText(settings), error), settings) << error;
  // With automatic size the fixed size is not written, so the expected value goes back to the
  // default size before comparing.
  settings.atlas.autoSize = true;  // then the fixed size is not kept
  settings.atlas.size = TAtlasOptions{}.size;
  EXPECT_EQ(ParseSettingsText(SettingsText(settings), error), settings) << error;
}

TEST(ExportSettingsTest, UnknownKeysAreSkippedAndOtherValuesRefusedNamingKeyAndValue) {
  std::string error;
  // An unknown key does not stop the parse, and the known trim line still takes effect.
  const auto later = ParseSettingsText("trim=1\nfuture-key=1\n", error);
  ASSERT_TRUE(later);
  EXPECT_TRUE(later->atlas.trim);
  // Each value is refused with a message that lists what the key accepts. For example, the range
  // for scale excludes 0 and allows up to 4.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"scale=0\n", "the export setting scale=0 is not one of its values (above 0 and at most 4)"},
      {"scale=5\n", "the export setting scale=5 is not one of its values (above 0 and at most 4)"},
      {"size=0x4\n", "the export setting size=0x4 is not one of its values (auto or WxH, each side 1 to 16384)"},
      {"size=big\n", "the export setting size=big is not one of its values (auto or WxH, each side 1 to 16384)"},
      {"extrude=-1\n", "the export setting extrude=-1 is not one of its values (0 to 64)"},
      {"quality=101\n", "the export setting quality=101 is not one of its values (0 to 100)"},
      {"trim=yes\n", "the export setting trim=yes is not one of its values (0 or 1)"},
      {"names=path\n", "the export setting names=path is not one of its values (file or relative)"},
      {"packer=skyline\n", "the export setting packer=skyline is not one of its values (first-fit or maxrects)"},
      {"trim-mode=union\n", "the export setting trim-mode=union is not one of its values (each or set)"},
      {"alpha-threshold=255\n", "the export setting alpha-threshold=255 is not one of its values (0 to 254)"},
      {"size-rule=npot\n", "the export setting size-rule=npot is not one of its values (pot, mult4, square or any)"},
      {"format=bogus\n",
       "the export setting format=bogus is not one of its values (cocos, dge, monkeyti, tessimage, json-hash, "
       "json-array, sparrow, libgdx, bmfont, bmfont-xml, phaser3, css, cocos2d-plist, none)"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ParseSettingsText(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  // An empty format, "none" and a listed key are all accepted.
  for (const char* format : {"format=\n", "format=none\n", "format=libgdx\n"}) {
    EXPECT_TRUE(ParseSettingsText(format, error)) << format;
  }
}

TEST(ExportSettingsTest, APathThatBreaksTheLineIsLeftOut) {
  TExportSettings settings;
  settings.folders = {"two\nlines", "art"};
  settings.excluded = {"art/a\nb.png", "art/bat.png"};
  // A path holding a line break would split its key=value line, so it is dropped and the other
  // paths are still written.
  EXPECT_EQ(SettingsText(settings), "folder=art\nexclude=art/bat.png\n");
}

// Excluded pictures move with the project like the folders they belong to.
TEST(ExportSettingsTest, ExcludedPicturesMoveWithTheProject) {
  TExportSettings settings;
  settings.folders = {"art"};
  settings.excluded = {"art/bat.png"};
  // Relative paths are rebased from the old project folder to the new one: moving from /games/one
  // up to /games turns art into one/art.
  const TExportSettings moved = SettingsMovedTo(settings, "/games/one/p.tsp", "/games/p.tsp");
  EXPECT_EQ(moved.folders, std::vector<std::string>{"one/art"});
  EXPECT_EQ(moved.excluded, std::vector<std::string>{"one/art/bat.png"});
}

}  // namespace
}  // namespace tessarin
