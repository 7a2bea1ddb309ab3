#include "files/descriptor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_error.h"
#include "files_fixture.h"
#include "worked_example.h"

namespace tessarin {
namespace {

// The lines joined with CR LF after each.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

const std::vector<std::string> kExampleRows = {
    "hero, 0, 0, 32, 48, 0, hero, 0",      "walk, 32, 0, 16, 16, 0, walk, 0", "walk1, 48, 0, 16, 16, 0, walk, 1",
    "walk2, 64, 0, 16, 16, 0, walk, 2",    "gap, 0, 48, 8, 8, 0, gap, 0",
};

std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& rows) {
  std::vector<std::string> lines;
  for (const auto& row : rows) lines.push_back(prefix + row);
  return lines;
}

std::vector<std::string> operator+(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const std::string kColumns = "#name, x, y, w, h, charW, parent, frame";

using DescriptorTest = FilesTest;

TEST_F(DescriptorTest, WorkedExampleInAllFourFormats) {
  BuildWorkedExample(sheet);
  const std::string descriptorPath = DescriptorPath("C:\\art\\sheet.png");
  EXPECT_EQ(descriptorPath, "C:/art/sheet.tsi");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"tessimage", CrLf(std::vector<std::string>{"#C:/art/sheet.tsi", "#frames: 5", kColumns} + kExampleRows)},
      {"monkeyti", CrLf(std::vector<std::string>{"#C:/art/sheet.txt", "#frames: 5", kColumns} + kExampleRows)},
      {"cocos", CrLf(std::vector<std::string>{"gfxfile=sheet.png", "count=5", kColumns} +
                     Prefixed("sprite=", kExampleRows))},
      {"dge", CrLf({"sheet.png", "3", "hero,1", "0,0,32,48", "walk,3", "32,0,16,16", "48,0,16,16", "64,0,16,16",
                    "gap,1", "0,48,8,8"})},
  };
  for (const auto& [key, bytes] : expected) EXPECT_EQ(DescriptorText(sheet, descriptorPath, key), bytes) << key;
  EXPECT_EQ(DescriptorFileForPng("C:\\art\\sheet.png", "monkeyti"), "C:/art/sheet.txt");
  EXPECT_EQ(DescriptorFileForPng("C:\\art\\sheet.png", "dge"), "C:/art/sheet.tsi");
}

TEST_F(DescriptorTest, WriteDescriptorWritesTheTextToTheFormatsFile) {
  BuildWorkedExample(sheet);
  const std::string path = dir.File("sheet.tsi");
  for (const std::string key : {"tessimage", "cocos", "dge", "monkeyti"}) {
    const TDescriptorWritten written = WriteDescriptor(sheet, path, key, {80, 56});
    const std::string file = key == "monkeyti" ? dir.File("sheet.txt") : path;
    EXPECT_TRUE(written.complete) << key;
    EXPECT_EQ(written.files, std::vector{file});
    EXPECT_EQ(ReadBytes(file), DescriptorText(sheet, path, key)) << key;
  }
  EXPECT_TRUE(ReadBytes(dir.File("sheet.txt")).starts_with("#" + dir.File("sheet.txt") + "\r\n"));
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(DescriptorTest, EmptySheetWritesOnlyTheHeaders) {
  EXPECT_EQ(DescriptorText(sheet, "C:/art/sheet.tsi", "tessimage"),
            CrLf({"#C:/art/sheet.tsi", "#frames: 0", kColumns}));
  EXPECT_EQ(DescriptorText(sheet, "C:/art/sheet.tsi", "cocos"), CrLf({"gfxfile=sheet.png", "count=0", kColumns}));
  EXPECT_EQ(DescriptorText(sheet, "C:/art/sheet.tsi", "dge"), CrLf({"sheet.png", "0"}));
}

TEST_F(DescriptorTest, FrameBeforeItsRootIsListedAtItsOwnPlaceOnly) {
  BuildWorkedExample(sheet);
  RectPtr walk2 = sheet.FindName("walk2");
  while (sheet.FindIndex(walk2) > 0) sheet.rectList.MoveLinkUp(*walk2->link);
  RectPtr extra = sheet.Create("extra", 2, 3, -10, -10);  // never packed: listed where it stands
  extra->charW = 7;
  EXPECT_EQ(DescriptorText(sheet, "a/b.tsi", "tessimage"),
            CrLf({"#a/b.tsi", "#frames: 6", kColumns, "walk2, 64, 0, 16, 16, 0, walk, 2",
                  "hero, 0, 0, 32, 48, 0, hero, 0", "walk, 32, 0, 16, 16, 0, walk, 0",
                  "walk1, 48, 0, 16, 16, 0, walk, 1", "gap, 0, 48, 8, 8, 0, gap, 0",
                  "extra, -10, -10, 2, 3, 7, extra, 0"}));
  EXPECT_EQ(DescriptorText(sheet, "a/b.tsi", "dge"),
            CrLf({"b.png", "4", "hero,1", "0,0,32,48", "walk,3", "32,0,16,16", "48,0,16,16", "64,0,16,16", "gap,1",
                  "0,48,8,8", "extra,1", "-10,-10,2,3"}));
}

TEST_F(DescriptorTest, OnlyTheFirstOfTwoEntriesSharingANameIsListed) {
  AddSpacer("twin", 1, 1, 1, 1, 1)->x = 5;
  AddSpacer("other", 2, 2, 1, 1, 1)->name = "twin";
  EXPECT_EQ(DescriptorText(sheet, "t.tsi", "tessimage"),
            CrLf({"#t.tsi", "#frames: 2", kColumns, "twin, 5, -10, 1, 1, 0, twin, 0"}));
  EXPECT_EQ(DescriptorText(sheet, "t.tsi", "dge"), CrLf({"t.png", "2", "twin,1", "5,-10,1,1"}));
}

TEST_F(DescriptorTest, NamesAndPathsAreWrittenAsLatin1Bytes) {
  AddSpacer("caf\xC3\xA9\xC5\x81", 1, 1, 1, 1, 1);
  EXPECT_EQ(DescriptorText(sheet, "d\xC3\xBC/s.tsi", "tessimage"),
            CrLf({"#d\xFC/s.tsi", "#frames: 1", kColumns, "caf\xE9\x41, -10, -10, 1, 1, 0, caf\xE9\x41, 0"}));
}

TEST_F(DescriptorTest, PathWithoutExtensionOrWithADottedFolder) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:/art/sheet", "C:/art/sheet.tsi"},
      {"C:/my.dir/sheet", "C:/my.dir/sheet.tsi"},
      {"C:\\my.dir\\a.b.png", "C:/my.dir/a.b.tsi"},
      {"sheet.png", "sheet.tsi"},
  };
  for (const auto& [png, descriptor] : cases) EXPECT_EQ(DescriptorPath(png), descriptor) << png;
  EXPECT_EQ(DescriptorText(sheet, "C:/my.dir/sheet.tsi", "cocos").substr(0, 19), "gfxfile=sheet.png\r\n");
  EXPECT_EQ(DescriptorFile("C:/my.dir/sheet", "monkeyti"), "C:/my.dir/sheet.txt");
}

TEST_F(DescriptorTest, UnknownFormatWritesNothing) {
  for (const std::string key : {"", "xml", "Cocos"}) {
    EXPECT_TRUE(WriteDescriptor(sheet, dir.File("sheet.tsi"), key, {8, 8}).files.empty()) << key;
    EXPECT_EQ(DescriptorText(sheet, dir.File("sheet.tsi"), key), "") << key;
  }
  EXPECT_TRUE(WriteDescriptor(sheet, "", "xml", {8, 8}).files.empty());
  EXPECT_EQ(notices.messages, Messages(4, {"Error: Format not found.", false}));
  EXPECT_TRUE(dir.Listing().empty());
}

TEST_F(DescriptorTest, EmptyPathIsAnErrorForTheCaller) {
  for (const auto& format : DescriptorFormats()) {
    try {
      WriteDescriptor(sheet, "", format.key, {8, 8});
      ADD_FAILURE() << format.key;
    } catch (const TFileError& error) {
      EXPECT_STREQ(error.what(), "Error on Save: no filename");
    }
  }
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(DescriptorTest, FileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
  const std::string missing = dir.File("missing/sheet.tsi");
  EXPECT_FALSE(WriteDescriptor(sheet, missing, "dge", {8, 8}).complete);
  EXPECT_FALSE(WriteDescriptor(sheet, "/dev/full", "tessimage", {8, 8}).complete);
  EXPECT_EQ(notices.messages, (Messages{{"Error saving descriptor: " + missing, true},
                                        {"Error saving descriptor: /dev/full", true}}));
}

// The four first formats in key order, then the later ones in the order they came.
TEST(DescriptorFormatsTest, KeysAndLabelsInListOrder) {
  std::vector<std::pair<std::string, std::string>> formats;
  for (const auto& format : DescriptorFormats()) formats.emplace_back(format.key, format.label);
  EXPECT_EQ(formats, (std::vector<std::pair<std::string, std::string>>{
                         {"cocos", "Cocos2d - AtlasTextureMgr"},
                         {"dge", "DGE - Dornel Game Engine"},
                         {"monkeyti", "TessImage - Monkey Module"},
                         {"tessimage", "TessImage - BlitzMax Module"},
                         {"json-hash", "JSON Hash - Phaser, PixiJS"},
                         {"json-array", "JSON Array - Phaser, PixiJS"},
                         {"sparrow", "Sparrow XML - Starling, Phaser, HaxeFlixel"},
                         {"libgdx", "libGDX Atlas - libGDX, Spine"},
                         {"bmfont", "BMFont Text - libGDX, Godot, Cocos2d, PixiJS"},
                     }));
}

}  // namespace
}  // namespace tessarin
