#include "files/export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/descriptor.h"
#include "files/texture_png.h"
#include "files_fixture.h"
#include "platform/image_io.h"
#include "worked_example.h"

namespace tessarin {
namespace {

class ExportTest : public FilesTest {
 protected:
  void SetUp() override { BuildWorkedExample(sheet); }

  // Runs Export with the requester's answer and the format key, recording when the format was asked.
  TExportOutcome Export(const std::string& answer, const std::string& key, int width = 80, int height = 56) {
    requesters.answers = {answer};
    return ExportSheet(sheet, requesters, width, height, [this, answer, key] {
      pngPresentWhenAsked.push_back(std::filesystem::exists(answer));
      return key;
    });
  }

  std::vector<bool> pngPresentWhenAsked;
};

TEST_F(ExportTest, WritesThePngThenAsksForTheFormatAndWritesTheDescriptorBesideIt) {
  const std::string png = dir.File("sheet.png");
  const TExportOutcome outcome = Export(png, "cocos");
  EXPECT_EQ(outcome.texturePath, png);
  EXPECT_EQ(outcome.descriptorFiles, std::vector{dir.File("sheet.tsi")});
  EXPECT_EQ(pngPresentWhenAsked, std::vector{true});
  EXPECT_EQ(ReadBytes(dir.File("sheet.tsi")), DescriptorText(sheet, dir.File("sheet.tsi"), "cocos"));
  ImagePtr texture = LoadImage(png);
  ASSERT_TRUE(texture);
  EXPECT_TRUE(SamePixels(texture->Lock(), ComposeTexture(sheet, 80, 56)));
  EXPECT_EQ(requesters.requests.size(), 1u);
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(ExportTest, BackslashesAndAPathWithoutExtension) {
  std::filesystem::create_directory(dir.File("my.dir"));
  const std::string png = dir.File("my.dir\\sheet");  // one file name on this system; a folder once normalised
  const TExportOutcome outcome = Export(png, "monkeyti");
  EXPECT_EQ(outcome.descriptorFiles, std::vector{dir.File("my.dir/sheet.txt")});
  EXPECT_TRUE(std::filesystem::exists(png));
  EXPECT_TRUE(ReadBytes(dir.File("my.dir/sheet.txt")).starts_with("#" + dir.File("my.dir/sheet.txt") + "\r\n"));
}

TEST_F(ExportTest, CancelledRequesterWritesNothingAndAsksNoFormat) {
  const TExportOutcome outcome = Export("", "cocos");
  EXPECT_EQ(outcome.texturePath, "");
  EXPECT_TRUE(outcome.descriptorFiles.empty());
  EXPECT_TRUE(pngPresentWhenAsked.empty());
  EXPECT_EQ(notices.messages, (Messages{{"Error saving image", true}}));
  EXPECT_TRUE(dir.Listing().empty());
}

TEST_F(ExportTest, CancelledFormatLeavesThePngAlone) {
  const TExportOutcome outcome = Export(dir.File("sheet.png"), "");
  EXPECT_TRUE(outcome.descriptorFiles.empty());
  EXPECT_EQ(notices.messages, (Messages{{"Error: Format not found.", false}}));
  EXPECT_EQ(dir.Listing(), std::vector<std::string>{"sheet.png"});
}

TEST_F(ExportTest, DescriptorIsWrittenAlsoWhenThePngFailed) {
  const TExportOutcome outcome = Export(dir.File("sheet.png"), "dge", 0, 0);
  EXPECT_EQ(outcome.texturePath, dir.File("sheet.png"));
  EXPECT_EQ(outcome.descriptorFiles, std::vector{dir.File("sheet.tsi")});
  EXPECT_EQ(notices.messages, (Messages{{"Error saving image", true}}));
  EXPECT_EQ(dir.Listing(), std::vector<std::string>{"sheet.tsi"});
}

}  // namespace
}  // namespace tessarin
