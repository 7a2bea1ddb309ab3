/*
 * Checks the text of the four line-based descriptor formats and the paths derived for a texture
 * and its descriptor. DescriptorText renders a sheet for a format key. "tessimage" and "monkeyti"
 * write a commented header, then one row per entry, while "cocos" prefixes each row with
 * "sprite=". "dge" writes the texture file name, a group count and then each root's rectangles.
 * Together the tests pin down entry order, how duplicate names are handled, Latin-1 output, how
 * extensions are handled and how pages are split for multipacked layouts, with every line ended by
 * CR LF.
 */
#include "files/descriptor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "files_fixture.h"
#include "worked_example.h"

namespace tessarin {
namespace {

// The lines joined with CR LF after each.
std::string CrLf(const std::vector<std::string>& lines) {
  // An empty list gives an empty string.
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// One row per entry of the worked example, with columns as in kColumns. walk1 and walk2 name walk
// as their parent with frame numbers 1 and 2, while a root names itself with frame 0.
const std::vector<std::string> kExampleRows = {
    "hero, 0, 0, 32, 48, 0, hero, 0",      "walk, 32, 0, 16, 16, 0, walk, 0", "walk1, 48, 0, 16, 16, 0, walk, 1",
    "walk2, 64, 0, 16, 16, 0, walk, 2",    "gap, 0, 48, 8, 8, 0, gap, 0",
};

// Puts the prefix in front of each row, for the cocos "sprite=" lines.
std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& rows) {
  std::vector<std::string> lines;
  for (const auto& row : rows) lines.push_back(prefix + row);
  return lines;
}

// The head vector is taken by value, so the caller's vector is left as it was and the tail is
// appended to the copy.
std::vector<std::string> operator+(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const std::string kColumns = "#name, x, y, w, h, charW, parent, frame";

using DescriptorTest = FilesTest;

TEST_F(DescriptorTest, WorkedExampleInAllFourFormats) {
  BuildWorkedExample(sheet);
  const std::string texturePath = "C:/art/sheet.png";
  // tessimage and monkeyti differ only in the descriptor path on the first line. cocos names just
  // the texture file. dge counts 3 groups (hero, walk, gap), each given as "name,count" followed
  // by one rectangle line per member.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"tessimage", CrLf(std::vector<std::string>{"#C:/art/sheet.tsi", "#frames: 5", kColumns} + kExampleRows)},
      {"monkeyti", CrLf(std::vector<std::string>{"#C:/art/sheet.txt", "#frames: 5", kColumns} + kExampleRows)},
      {"cocos", CrLf(std::vector<std::string>{"gfxfile=sheet.png", "count=5", kColumns} +
                     Prefixed("sprite=", kExampleRows))},
      {"dge", CrLf({"sheet.png", "3", "hero,1", "0,0,32,48", "walk,3", "32,0,16,16", "48,0,16,16", "64,0,16,16",
                    "gap,1", "0,48,8,8"})},
  };
  for (const auto& [key, bytes] : expected) EXPECT_EQ(DescriptorText(sheet, texturePath, key), bytes) << key;
  // monkeyti descriptors end in .txt, while dge, like tessimage, takes .tsi.
  EXPECT_EQ(DescriptorFileForPng(texturePath, "monkeyti"), "C:/art/sheet.txt");
  EXPECT_EQ(DescriptorFileForPng(texturePath, "dge"), "C:/art/sheet.tsi");
}

TEST_F(DescriptorTest, EmptySheetWritesOnlyTheHeaders) {
  EXPECT_EQ(DescriptorText(sheet, "C:/art/sheet.png", "tessimage"),
            CrLf({"#C:/art/sheet.tsi", "#frames: 0", kColumns}));
  EXPECT_EQ(DescriptorText(sheet, "C:/art/sheet.png", "cocos"), CrLf({"gfxfile=sheet.png", "count=0", kColumns}));
  // With no entries, dge writes only the texture name and a group count of 0.
  EXPECT_EQ(DescriptorText(sheet, "C:/art/sheet.png", "dge"), CrLf({"sheet.png", "0"}));
}

TEST_F(DescriptorTest, FrameBeforeItsRootIsListedAtItsOwnPlaceOnly) {
  BuildWorkedExample(sheet);
  RectPtr walk2 = sheet.FindName("walk2");
  while (sheet.FindIndex(walk2) > 0) sheet.rectList.MoveLinkUp(*walk2->link);
  RectPtr extra = sheet.Create("extra", 2, 3, -10, -10);  // never packed: listed where it stands
  extra->charW = 7;
  // The row formats list walk2 once, at index 0, where it now stands, and the count becomes 6 with
  // the extra entry.
  EXPECT_EQ(DescriptorText(sheet, "a/b.png", "tessimage"),
            CrLf({"#a/b.tsi", "#frames: 6", kColumns, "walk2, 64, 0, 16, 16, 0, walk, 2",
                  "hero, 0, 0, 32, 48, 0, hero, 0", "walk, 32, 0, 16, 16, 0, walk, 0",
                  "walk1, 48, 0, 16, 16, 0, walk, 1", "gap, 0, 48, 8, 8, 0, gap, 0",
                  "extra, -10, -10, 2, 3, 7, extra, 0"}));
  // dge still lists walk2 inside walk's group, after walk1, so members follow their root's place
  // and frame order rather than their own.
  EXPECT_EQ(DescriptorText(sheet, "a/b.png", "dge"),
            CrLf({"b.png", "4", "hero,1", "0,0,32,48", "walk,3", "32,0,16,16", "48,0,16,16", "64,0,16,16", "gap,1",
                  "0,48,8,8", "extra,1", "-10,-10,2,3"}));
}

// Each page's file groups the members on it under their root, in the order of
// the roots in the sheet, also for a frame that stands before its root.
TEST_F(DescriptorTest, DgePagesGroupTheirMembersUnderTheirRoots) {
  AddPicture("a", 8, 8, 1);
  const RectPtr root = AddPicture("r", 8, 8, 2);
  const RectPtr f1 = AddPicture("f1", 8, 8, 3), f2 = AddPicture("f2", 8, 8, 4);
  TSheet::LinkFrame(root, f1);
  TSheet::LinkFrame(root, f2);
  while (sheet.FindIndex(f2) > 0) sheet.rectList.MoveLinkUp(*f2->link);  // f2, a, r, f1: a page each
  TAtlasOptions options;
  // An 8x8 page with no spacing fits exactly one 8x8 picture, so multipacking gives the four
  // entries a page each.
  options.size = {8, 8};
  options.spacing = 0;
  options.multipack = true;
  const auto layout = LayOut(sheet, options);
  ASSERT_TRUE(layout);
  const TDescriptorDocument document = DescriptorDocument(sheet, *layout, "b.png", "dge", false);
  ASSERT_EQ(document.outputs.size(), 4u);
  // Pages follow the sheet order f2, a, r, f1. Pages 0 and 3 hold only frames yet list them under
  // their root r, with the frame's own rectangle on that page.
  const std::vector<std::vector<std::string>> pages = {
      {"b-0.png", "1", "r,1", "0,0,8,8"}, {"b-1.png", "1", "a,1", "0,0,8,8"},
      {"b-2.png", "1", "r,1", "0,0,8,8"}, {"b-3.png", "1", "r,1", "0,0,8,8"}};
  for (size_t page = 0; page < pages.size(); ++page) EXPECT_EQ(document.outputs[page].bytes, CrLf(pages[page]));
}

TEST_F(DescriptorTest, OnlyTheFirstOfTwoEntriesSharingANameIsListed) {
  // The second entry is renamed to a duplicate name after creation. The header counts 2 frames,
  // but only the first twin gets a row.
  AddSpacer("twin", 1, 1, 1, 1, 1)->x = 5;
  AddSpacer("other", 2, 2, 1, 1, 1)->name = "twin";
  EXPECT_EQ(DescriptorText(sheet, "t.png", "tessimage"),
            CrLf({"#t.tsi", "#frames: 2", kColumns, "twin, 5, -10, 1, 1, 0, twin, 0"}));
  // The group count is that of the groups that follow, which a reader goes by.
  EXPECT_EQ(DescriptorText(sheet, "t.png", "dge"), CrLf({"t.png", "1", "twin,1", "5,-10,1,1"}));
}

TEST_F(DescriptorTest, NamesAndPathsAreWrittenAsLatin1Bytes) {
  // Each two-byte UTF-8 letter, in the name and in the folder of the path, is written as a single
  // Latin-1 byte.
  AddSpacer("caf\xC3\xA9", 1, 1, 1, 1, 1);
  EXPECT_EQ(DescriptorText(sheet, "d\xC3\xBC/s.png", "tessimage"),
            CrLf({"#d\xFC/s.tsi", "#frames: 1", kColumns, "caf\xE9, -10, -10, 1, 1, 0, caf\xE9, 0"}));
}

TEST_F(DescriptorTest, PathWithoutExtensionOrWithADottedFolder) {
  // Only a dot within the last path component counts as an extension. A trailing dot gets "png"
  // added, uppercase ".PNG" is kept, and the descriptor always ends in lowercase ".tsi".
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      // asked for, texture, descriptor
      {"C:/art/sheet", "C:/art/sheet.png", "C:/art/sheet.tsi"},
      {"C:/my.dir/sheet", "C:/my.dir/sheet.png", "C:/my.dir/sheet.tsi"},
      {"my.dir\\a.b.png", "my.dir\\a.b.png", "my.dir\\a.b.tsi"},
      {"sheet.PNG", "sheet.PNG", "sheet.tsi"},
      {"trail.", "trail.png", "trail.tsi"},
  };
  for (const auto& [asked, texture, descriptor] : cases) {
    EXPECT_EQ(TexturePath(asked), texture) << asked;
    EXPECT_EQ(DescriptorPath(texture), descriptor) << asked;
  }
  // 19 is the length of "gfxfile=sheet.png\r\n" (8 + 9 + 2), so the dotted folder does not appear
  // in the cocos file name.
  EXPECT_EQ(DescriptorText(sheet, "C:/my.dir/sheet.png", "cocos").substr(0, 19), "gfxfile=sheet.png\r\n");
  EXPECT_EQ(DescriptorFile("C:/my.dir/sheet", "monkeyti"), "C:/my.dir/sheet.txt");
}

TEST_F(DescriptorTest, UnknownFormatHasNoText) {
  // Keys match exactly: the empty key, an unlisted key and a differently cased key all give empty
  // text.
  for (const std::string key : {"", "xml", "Cocos"}) EXPECT_EQ(DescriptorText(sheet, "sheet.png", key), "") << key;
}

// The four first formats in key order, then the later ones in the order they came.
TEST(DescriptorFormatsTest, KeysAndLabelsInListOrder) {
  // Collects each format's key and label in the order DescriptorFormats returns them.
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
                         {"bmfont-xml", "BMFont XML - Phaser"},
                         {"phaser3", "Phaser 3 Multi-Atlas"},
                         {"css", "CSS Sprites - web pages"},
                         {"cocos2d-plist", "Cocos2d-x Plist"},
                     }));
}

}  // namespace
}  // namespace tessarin
