/*
 * Checks that an export writes its texture and its descriptor, and optionally a project, as one
 * unit. ExportTo and WriteExport choose the output paths from the requested texture path and
 * format key, and they refuse clashing or unsupported paths before anything is written. If any
 * write fails, every earlier file keeps its old bytes and one notice names the failing file with
 * the system's reason. SaveTextureTo writes the texture alone, and the premultiply option changes
 * both the pixels and the libgdx atlas header.
 */
#include "files/export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "file_size_limit.h"
#include "files/descriptor.h"
#include "files/project_file.h"
#include "files/texture_png.h"
#include "files_fixture.h"
#include "platform/image_io.h"
#include "worked_example.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

class ExportTest : public FilesTest {
 protected:
  // Every test starts from the worked example sheet.
  void SetUp() override { BuildWorkedExample(sheet); }

  // Exports to the path in the format key.
  TExportOutcome Export(const std::string& path, const std::string& key, int width = 80, int height = 56) {
    // The texture size defaults to 80x56, which is also the size the expected texture is composed
    // at.
    TExportSettings settings;
    settings.atlas.size = {width, height};
    return ExportTo(sheet, settings, path, key);
  }
};

TEST_F(ExportTest, WritesTheTextureAndTheDescriptorBesideIt) {
  const std::string png = dir.File("sheet.png");
  const TExportOutcome outcome = Export(png, "cocos");
  EXPECT_EQ(outcome.TexturePath(), png);
  // Files are reported texture first, and the cocos descriptor takes the .tsi path beside the
  // texture.
  EXPECT_EQ(outcome.result.files, (std::vector{png, dir.File("sheet.tsi")}));
  EXPECT_EQ(ReadBytes(dir.File("sheet.tsi")), DescriptorText(sheet, png, "cocos"));
  ImagePtr texture = LoadImage(png);
  ASSERT_TRUE(texture);
  // The saved PNG must hold the same pixels as the sheet composed at the same size.
  EXPECT_TRUE(SamePixels(texture->Lock(), ComposeTexture(sheet, 80, 56)));
  EXPECT_TRUE(notices.messages.empty());
}

// The texture is the file the descriptor names, and both land in one folder;
// a path that would put the PNG into a file of another kind is refused.
TEST_F(ExportTest, TexturePathTakesPngWhenItHasNoExtensionAndBackslashesAreOrdinary) {
  // A missing or trailing-dot extension becomes .png, while .PNG and .WEBP are kept as given in
  // any case.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      // asked for, texture written, cocos descriptor
      {"sheet", "sheet.png", "sheet.tsi"},
      {"trail.", "trail.png", "trail.tsi"},
      {"upper.PNG", "upper.PNG", "upper.tsi"},
      {"upper.WEBP", "upper.WEBP", "upper.tsi"},
  };
  for (const auto& [asked, texture, descriptor] : cases) {
    const TExportOutcome outcome = Export(dir.File(asked), "cocos");
    EXPECT_EQ(outcome.result.files, (std::vector{dir.File(texture), dir.File(descriptor)})) << asked;
    // 8 is the length of "gfxfile=", so this compares the texture file name that the descriptor
    // names.
    EXPECT_EQ(ReadBytes(dir.File(descriptor)).substr(0, 8 + texture.size()), "gfxfile=" + texture) << asked;
  }
  // A file name whose extension is ".dir\\sheet".
  const std::string other = dir.File("my.dir\\sheet");
  // The backslash is an ordinary character here, so the last dot makes ".dir\\sheet" the extension
  // and the path is refused.
  EXPECT_EQ(Export(other, "cocos").result.refusal, "The texture path must end in .png or .webp: " + other);
}

// The descriptor's folder holds a folder of its name, so its write fails after
// the texture's succeeded: the old pair must stay as it was.
TEST_F(ExportTest, AFailedWriteLeavesTheEarlierPairAsItWas) {
  const std::string png = dir.File("sheet.png"), atlas = dir.File("sheet.atlas");
  WriteBytes(png, "old texture");
  // A folder stands where the libgdx atlas would go, so the descriptor write fails after the
  // texture's has succeeded.
  fs::create_directory(atlas);
  const TExportOutcome outcome = Export(png, "libgdx");
  EXPECT_FALSE(outcome.result.Written());
  EXPECT_EQ(outcome.TexturePath(), "");
  const std::string failure = "Error saving descriptor: " + atlas + ": Is a directory; no file was changed.";
  EXPECT_EQ(notices.messages, (Messages{{failure, true}}));
  EXPECT_EQ(ReadBytes(png), "old texture");
  // Apart from the folder, only the old texture is there, so no temporary file is left behind.
  EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"sheet.atlas", "sheet.png"}));

  notices.messages.clear();
  fs::remove(atlas);
  WriteBytes(atlas, "old atlas");
  {
    // Inside this scope the texture write exceeds the 64-byte limit, so this time the image fails
    // first and neither old file changes.
    const FileSizeLimit diskFull(64);
    EXPECT_FALSE(Export(png, "libgdx").result.Written());
  }
  EXPECT_EQ(notices.messages, (Messages{{"Error saving image: " + png + ": File too large; no file was changed.", true}}));
  EXPECT_EQ(ReadBytes(png), "old texture");
  EXPECT_EQ(ReadBytes(atlas), "old atlas");
  EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"sheet.atlas", "sheet.png"}));
}

TEST_F(ExportTest, SaveImageWritesTheTextureAlone) {
  const std::string png = dir.File("sheet.png");
  // A path with no extension gets .png added, as with a full export.
  EXPECT_EQ(SaveTextureTo(sheet, {4, 4}, png).TexturePath(), png);
  EXPECT_EQ(SaveTextureTo(sheet, {4, 4}, dir.File("asked")).TexturePath(), dir.File("asked.png"));
  // The folder does not exist, so the save fails, reports no texture path and gives a single
  // notice.
  const TExportOutcome failed = SaveTextureTo(sheet, {4, 4}, dir.File("missing/sheet.png"));
  EXPECT_EQ(failed.TexturePath(), "");
  EXPECT_EQ(notices.messages,
            (Messages{{"Error saving image: " + dir.File("missing/sheet.png") +
                           ": No such file or directory; no file was changed.",
                       true}}));
  // Only the two successful saves are in the folder; the failed one left nothing.
  EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"asked.png", "sheet.png"}));
}

TEST_F(ExportTest, OutputsOnOneFileAreRefusedBeforeAnythingIsWritten) {
  WriteBytes(dir.File("sheet.tsi"), "old descriptor");
  // link.tsp points at sheet.tsi, the dge descriptor path, so the project and the descriptor would
  // land on the same file.
  fs::create_symlink("sheet.tsi", dir.File("link.tsp"));
  const TExportResult result = WriteExport(sheet, SheetLayout(sheet, {80, 56}), {dir.File("sheet.png"), "dge", dir.File("link.tsp")});
  EXPECT_EQ(result.refusal, "Two outputs would be written to the same file: " + dir.File("link.tsp"));
  EXPECT_EQ(ReadBytes(dir.File("sheet.tsi")), "old descriptor");
  // The clash is found before writing, so no texture appears and the old descriptor keeps its
  // bytes.
  EXPECT_EQ(dir.Listing(), (std::vector<std::string>{"link.tsp", "sheet.tsi"}));
}

TEST_F(ExportTest, TextureDescriptorAndProjectAreWrittenTogether) {
  const TExportResult result =
      WriteExport(sheet, SheetLayout(sheet, {80, 56}), {dir.File("sheet.png"), "json-hash", dir.File("sheet.tsp")});
  // json-hash descriptors take .json, and the project comes last.
  EXPECT_EQ(result.files, (std::vector{dir.File("sheet.png"), dir.File("sheet.json"), dir.File("sheet.tsp")}));
  TSheet reopened(notices);
  EXPECT_TRUE(OpenProjectFile(reopened, dir.File("sheet.tsp")).complete);
  EXPECT_EQ(reopened.rectList.Count(), sheet.rectList.Count());
}

TEST_F(ExportTest, APremultipliedTextureIsSoAndTheAtlasSaysSo) {
  // Alpha 128 makes the premultiplied colour differ from the straight one.
  sheet.FindName("hero")->img->Lock().WritePixel(0, 0, Argb(128, 200, 100, 0));
  TExportRequest request{dir.File("plain.png"), "libgdx", ""};
  ASSERT_TRUE(WriteExport(sheet, SheetLayout(sheet, {80, 56}), request).Written());
  request.texture = dir.File("pma.png");
  request.premultiply = true;
  ASSERT_TRUE(WriteExport(sheet, SheetLayout(sheet, {80, 56}), request).Written());
  EXPECT_EQ(ReadBytes(dir.File("plain.atlas")).find("pma:"), std::string::npos);
  // Only the premultiplied export writes the pma line, right after the repeat line.
  EXPECT_NE(ReadBytes(dir.File("pma.atlas")).find("\nrepeat: none\npma: true\n"), std::string::npos);
  ImagePtr texture = LoadImage(dir.File("pma.png"));
  ASSERT_TRUE(texture);
  const TRect& hero = *sheet.FindName("hero");
  // Each colour is scaled by 128/255: 200 gives 100 and 100 gives 50, both truncated.
  EXPECT_EQ(texture->Lock().ReadPixel(hero.x, hero.y), Argb(128, 100, 50, 0));
}

TEST_F(ExportTest, UnknownFormatIsRefused) {
  for (const std::string key : {"xml", "Cocos"}) {
    // Keys match exactly, so "Cocos" is as unknown as "xml".
    EXPECT_EQ(WriteExport(sheet, SheetLayout(sheet, {8, 8}), {dir.File("sheet.png"), key, ""}).refusal, "Error: Format not found.");
  }
  // A refused format leaves the folder empty.
  EXPECT_TRUE(dir.Listing().empty());
}

}  // namespace
}  // namespace tessarin
