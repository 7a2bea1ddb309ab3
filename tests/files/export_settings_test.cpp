#include <gtest/gtest.h>

#include "files/export_settings.h"

namespace tessarin {
namespace {

TEST(ExportSettingsTest, EverySettingComesBackAndDefaultsWriteNothing) {
  EXPECT_EQ(SettingsText({}), "");
  TExportSettings settings;
  settings.atlas = {{512, 128}, false, 2048, 0, true, true, 3, 2, true, 0.3};
  settings.format = "sparrow";
  settings.output = "../art/sheet é.png";
  settings.premultiply = true;
  settings.folders = {"art/creatures", "/shared/ui é", "art/creatures"};
  settings.scan = {true, EntryNaming::Relative};
  std::string error;
  EXPECT_EQ(ParseSettingsText(SettingsText(settings), error), settings) << error;
  settings.atlas.autoSize = true;  // then the fixed size is not kept
  settings.atlas.size = TAtlasOptions{}.size;
  EXPECT_EQ(ParseSettingsText(SettingsText(settings), error), settings) << error;
}

TEST(ExportSettingsTest, UnknownKeysAreSkippedAndValuesOutOfRangeRefused) {
  std::string error;
  const auto later = ParseSettingsText("trim=1\nrotate=1\n", error);
  ASSERT_TRUE(later);
  EXPECT_TRUE(later->atlas.trim);
  for (const char* text : {"scale=0\n", "scale=5\n", "size=0x4\n", "size=big\n", "extrude=-1\n", "trim=yes\n",
                           "names=path\n"}) {
    EXPECT_FALSE(ParseSettingsText(text, error)) << text;
    EXPECT_NE(error.find("out of range"), std::string::npos);
  }
}

TEST(ExportSettingsTest, AFolderPathThatBreaksTheLineIsLeftOut) {
  TExportSettings settings;
  settings.folders = {"two\nlines", "art"};
  EXPECT_EQ(SettingsText(settings), "folder=art\n");
}

}  // namespace
}  // namespace tessarin
