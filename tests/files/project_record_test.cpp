/*
 * Checks single project records byte by byte: SaveRecord writes one entry to a stream, Hex turns
 * the bytes into text to compare with expected layouts, and TProjectReader reads records back into
 * the fixture's sheet. The cases cover spacer and frame layouts, how texts and numbers are stored,
 * the kind chosen for each entry, and the TFileError texts the reader throws on bad or cut-off
 * input.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "files/file_error.h"
#include "files/project_record.h"
#include "files_fixture.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

// Two upper-case hex digits per byte, high half first, with single spaces between: bytes 0x0A and
// 0xFF give "0A FF".
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (unsigned char byte : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

// Fails the test if SaveRecord reports failure, and returns the bytes written either way.
std::string RecordOf(const TRect& entry) {
  std::ostringstream out;
  EXPECT_TRUE(SaveRecord(entry, out));
  return out.str();
}

using ProjectRecordTest = FilesTest;

TEST_F(ProjectRecordTest, SpacerRecordIsTheFiftyFiveBytesOfTheWorkedExample) {
  RectPtr gap = sheet.Create("gap", 8, 8, 0, 48);
  gap->DoColor(145, 145, 85);
  EXPECT_EQ(Hex(RecordOf(*gap)),
            "00 00 00 00 "
            "00 00 00 00 "
            "00 00 00 00 00 00 00 00 "
            "03 00 00 00 67 61 70 "
            "08 00 00 00 08 00 00 00 "
            "00 00 00 00 30 00 00 00 "
            "00 00 00 00 "
            "91 00 00 00 91 00 00 00 "
            "55 00 00 00");
}

TEST_F(ProjectRecordTest, FieldsAreLittleEndianWithTextsAsLatin1Bytes) {
  RectPtr gap = sheet.Create("g\xC3\xA9\xC5\x81", 300, 2, -10, -10);  // "géŁ": Ł (U+0141) keeps its low 8 bits
  gap->file = "x";
  gap->lastMod = 1.5;
  gap->charW = -2;
  gap->color.Set(12.9f, 0.2f, 255.0f);
  EXPECT_EQ(Hex(RecordOf(*gap)),
            "00 00 00 00 "
            "01 00 00 00 78 "
            "00 00 00 00 00 00 F8 3F "
            "03 00 00 00 67 E9 41 "
            "2C 01 00 00 02 00 00 00 "
            "F6 FF FF FF F6 FF FF FF "
            "FE FF FF FF "
            "0C 00 00 00 00 00 00 00 "
            "FF 00 00 00");
}

TEST_F(ProjectRecordTest, FrameRecordNamesItsRootAndIndexThenHoldsItsPictureAsPng) {
  RectPtr walk = AddPicture("walk", 16, 16, 1);
  RectPtr walk1 = AddPicture("walk1", 16, 16, 2);
  walk1->x = 48;
  walk1->y = 0;
  TSheet::LinkFrame(walk, walk1);
  walk1->DoColor(1, 2, 3);

  const std::string record = RecordOf(*walk1);
  // 69 bytes is the sum of the expected head's groups, 4+4+8+9+8+8+4+12+8+4, everything before the
  // PNG.
  const std::string head = record.substr(0, 69);
  EXPECT_EQ(Hex(head),
            "06 00 00 00 "
            "00 00 00 00 "
            "00 00 00 00 00 00 00 00 "
            "05 00 00 00 77 61 6C 6B 31 "
            "10 00 00 00 10 00 00 00 "
            "30 00 00 00 00 00 00 00 "
            "00 00 00 00 "
            "01 00 00 00 02 00 00 00 03 00 00 00 "
            "04 00 00 00 77 61 6C 6B "
            "00 00 00 00");
  const std::string png = record.substr(head.size());
  // The record continues with a whole PNG: its eight-byte signature here and the IEND chunk at its
  // end.
  EXPECT_EQ(Hex(png.substr(0, 8)), "89 50 4E 47 0D 0A 1A 0A");
  EXPECT_EQ(Hex(png.substr(png.size() - 12)), "00 00 00 00 49 45 4E 44 AE 42 60 82");
  // Text after the PNG shows through tellg that the reader stops at the PNG's end, leaving the
  // stream at the next record.
  std::istringstream in(png + "next");
  ImagePtr picture = ReadPngImage(in);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(SamePixels(picture->Lock(), Picture(16, 16, 2)));
  EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(png.size()));
}

TEST_F(ProjectRecordTest, KindWrittenFollowsStatusExceptThatEntriesWithoutPictureAreSpacers) {
  RectPtr picture = AddPicture("picture", 2, 2, 1);
  RectPtr root = AddPicture("root", 2, 2, 2);
  RectPtr frame = AddPicture("frame", 2, 2, 3);
  TSheet::LinkFrame(root, frame);
  RectPtr spacerRoot = sheet.Create("spacerRoot", 4, 4, -10, -10);
  RectPtr spacerFrame = sheet.Create("spacerFrame", 4, 4, -10, -10);
  TSheet::LinkFrame(spacerRoot, AddPicture("m", 2, 2, 4));
  TSheet::LinkFrame(root, spacerFrame);

  // Pictures write 2, roots 4 and frames 6; an entry without a picture writes 0 whether it is a
  // root or a frame.
  const std::vector<std::pair<RectPtr, char>> cases = {
      {picture, 2}, {root, 4}, {frame, 6}, {spacerRoot, 0}, {spacerFrame, 0}};
  for (const auto& [entry, kind] : cases) {
    const std::string record = RecordOf(*entry);
    EXPECT_EQ(record[0], kind) << entry->name;
    if (!entry->img) {
      // A spacer record is 52 bytes plus its name, 62 for "spacerRoot", so a spacer frame carries
      // no root name, index or PNG.
      EXPECT_EQ(record.size(), 52 + entry->name.size()) << entry->name;
    }
  }
}

TEST_F(ProjectRecordTest, ReaderRebuildsTheEntryAndFailsWithTheRecordTexts) {
  RectPtr gap = sheet.Create("gap", 8, 6, 0, 48);
  gap->DoColor(145, 145, 85);
  std::istringstream in(RecordOf(*gap));
  // The sheet still holds "gap", so the read copy is named gap_2.
  TProjectReader reader(sheet);
  reader.ReadAll(in);
  ASSERT_EQ(sheet.rectList.Count(), 2);
  const RectPtr copy = sheet.FindName("gap_2");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::tie(copy->w, copy->h, copy->x, copy->y, copy->packed), std::make_tuple(8, 6, 0, 48, 0));
  EXPECT_EQ(std::tie(copy->color.r, copy->color.g, copy->color.b), std::make_tuple(145.0f, 145.0f, 85.0f));

  RectPtr hero = AddPicture("hero", 3, 3, 1);
  std::string broken = RecordOf(*hero);
  broken[broken.size() - 14] ^= 0x55;  // the image data's CRC: the PNG no longer decodes
  // A width of -1 is saved as it stands but refused by the reader.
  RectPtr negative = sheet.Create("negative", -1, 4, -10, -10);
  // Each text names the failing step and entry; a record cut to thirty bytes ends mid-field,
  // giving the end-of-file error.
  const std::vector<std::pair<std::string, std::string>> failures = {
      {broken, "Can't create next rect from image: the picture of \"hero\" is no readable PNG"},
      {RecordOf(*negative), "Can't create next rect: the spacer \"negative\" has a size or colour out of range"},
      {RecordOf(*gap).substr(0, 30), "Unexpected end of file"},
  };
  // Counted after the source entries of the failures exist, so the last check shows a failing
  // record adds no entry.
  const int entries = sheet.rectList.Count();
  for (const auto& [bytes, text] : failures) {
    std::istringstream failing(bytes);
    try {
      reader.ReadAll(failing);
      ADD_FAILURE() << "no error for " << text;
    } catch (const TFileError& error) {
      EXPECT_EQ(error.what(), text);
    }
  }
  EXPECT_EQ(sheet.rectList.Count(), entries);
}

}  // namespace
}  // namespace tessarin
