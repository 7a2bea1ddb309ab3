/*
 * Checks the TRect entry type on its own and inside a sheet. Status gives an entry's kind from its
 * picture and its animation links. Compare orders two entries by a chosen size key. IsOver tests
 * whether a point lies strictly inside a placed entry. The undo stack keeps earlier pictures
 * together with their sizes. CopyFrom copies only some fields. TRGB is checked alone at the end.
 */
#include "sheet/rect.h"

#include <gtest/gtest.h>

#include "sheet_fixture.h"

namespace tessarin {
namespace {

using RectTest = SheetTest;

// An animation link outranks having a picture: roots and frames report their link role whether or
// not they hold a picture. Entries made by sheet.Create without a picture report RECT.
TEST_F(RectTest, StatusFollowsTheLastKindThatApplies) {
  auto spacer = sheet.Create("spacer", 4, 4, -10, -10);
  auto picture = AddPicture("picture", 2, 2);
  auto spacerRoot = sheet.Create("spacer root", 4, 4, -10, -10);
  auto pictureRoot = AddPicture("picture root", 2, 2);
  auto pictureFrame = AddPicture("picture frame", 2, 2);
  auto spacerFrame = sheet.Create("spacer frame", 4, 4, -10, -10);
  TSheet::LinkFrame(spacerRoot, spacerFrame);
  TSheet::LinkFrame(pictureRoot, pictureFrame);

  EXPECT_EQ(spacer->Status(), TRect::RECT);
  EXPECT_EQ(picture->Status(), TRect::IMAGE);
  EXPECT_EQ(spacerRoot->Status(), TRect::ANIMROOT);
  EXPECT_EQ(pictureRoot->Status(), TRect::ANIMROOT);
  EXPECT_EQ(pictureFrame->Status(), TRect::ANIMFRAME);
  EXPECT_EQ(spacerFrame->Status(), TRect::ANIMFRAME);
  // The numeric values 0, 2, 4 and 6 are pinned, since code may compare or store them as numbers.
  EXPECT_EQ(TRect::RECT, 0);
  EXPECT_EQ(TRect::IMAGE, 2);
  EXPECT_EQ(TRect::ANIMROOT, 4);
  EXPECT_EQ(TRect::ANIMFRAME, 6);
}

struct CompareCase {
  int mode;
  int w1, h1, w2, h2;
  int expected;
};

// Compare gives 1 only when this entry's key is strictly greater, and 0 for equal or smaller keys.
// Mode 0 is area, 1 the longest side and 2 half the perimeter; any other mode gives 0.
TEST(RectCompareTest, GreaterKeyGivesOneAndEverythingElseZero) {
  const CompareCase cases[] = {
      // area: 8x8 and 16x4 both 64
      {0, 8, 8, 16, 4, 0}, {0, 16, 4, 8, 8, 0}, {0, 8, 8, 2, 2, 1}, {0, 2, 2, 8, 8, 0},
      // longest side: 8 against 16
      {1, 8, 8, 16, 4, 0}, {1, 16, 4, 8, 8, 1}, {1, 4, 16, 16, 4, 0},
      // half perimeter: 16 against 20
      {2, 8, 8, 16, 4, 0}, {2, 16, 4, 8, 8, 1}, {2, 10, 10, 19, 1, 0},
      // unknown keys never order
      {3, 16, 16, 1, 1, 0}, {-1, 16, 16, 1, 1, 0},
      // area of large entries does not overflow
      {0, 65536, 65536, 65535, 65536, 1},
  };
  for (const CompareCase& c : cases) {
    TRect a, b;
    a.w = c.w1, a.h = c.h1, b.w = c.w2, b.h = c.h2;
    EXPECT_EQ(a.Compare(b, c.mode), c.expected)
        << "mode " << c.mode << ": " << c.w1 << "x" << c.h1 << " against " << c.w2 << "x" << c.h2;
  }
}

struct PointCase {
  int mx, my;
  int expected;
};

// A 20-wide entry at 10 counts only x 11..29 as over it. Points on x = 10 or x = 30 are outside,
// and the same holds for y.
TEST(RectIsOverTest, LeftAndTopEdgesCountAsOutside) {
  TRect r;
  r.x = 10, r.y = 10, r.w = 20, r.h = 20, r.packed = 1;
  const PointCase cases[] = {
      {10, 15, 0}, {30, 15, 0}, {11, 11, 1}, {29, 29, 1}, {15, 10, 0}, {15, 30, 0},
      {11, 15, 1}, {29, 15, 1}, {15, 11, 1}, {15, 29, 1}, {10, 10, 0}, {30, 30, 0}, {0, 0, 0},
  };
  for (const PointCase& c : cases) EXPECT_EQ(r.IsOver(c.mx, c.my), c.expected) << c.mx << "," << c.my;
  // An entry that is not packed is never under the pointer, even at its centre.
  r.packed = 0;
  EXPECT_EQ(r.IsOver(15, 15), 0);
}

// PushUndo saves the current picture at the front of the stack. PopUndo restores the newest saved
// picture together with the w and h it had.
TEST_F(RectTest, UndoRestoresPicturesInReverseOrderWithTheirSizes) {
  auto entry = AddPicture("hero", 2, 3);
  const ImagePtr first = entry->img;
  const ImagePtr second = TImage::FromPixmap(TPixmap(5, 4, PixelFormat::RGBA8888));
  const ImagePtr third = TImage::FromPixmap(TPixmap(7, 1, PixelFormat::RGBA8888));

  entry->PushUndo();
  entry->img = second, entry->w = 5, entry->h = 4;
  entry->PushUndo();
  entry->img = third, entry->w = 7, entry->h = 1;
  ASSERT_EQ(entry->undo.size(), 2u);
  // The stack holds the very ImagePtr that was saved, so the test compares references, not pixels.
  EXPECT_EQ(entry->undo.front(), second);  // the reference itself, newest first

  entry->PopUndo();
  EXPECT_EQ(entry->img, second);
  EXPECT_EQ(entry->w, 5);
  EXPECT_EQ(entry->h, 4);
  EXPECT_EQ(entry->undo.size(), 1u);

  entry->PopUndo();
  EXPECT_EQ(entry->img, first);
  EXPECT_EQ(entry->w, 2);
  EXPECT_EQ(entry->h, 3);
  EXPECT_TRUE(entry->undo.empty());

  // Popping an empty stack changes nothing.
  entry->PopUndo();
  EXPECT_EQ(entry->img, first);
  EXPECT_EQ(entry->w, 2);
  EXPECT_EQ(entry->h, 3);
}

// A spacer has no picture, so popping its undo must keep its own 8 x 6 size rather than take one
// from a null picture.
TEST_F(RectTest, UndoOfASpacerKeepsItsSize) {
  auto spacer = sheet.Create("gap", 8, 6, -10, -10);
  spacer->PushUndo();
  spacer->PopUndo();
  EXPECT_EQ(spacer->img, nullptr);
  EXPECT_EQ(spacer->w, 8);
  EXPECT_EQ(spacer->h, 6);
}

// CopyFrom copies file, picture reference, lastMod, name, size, place and colour. It keeps the
// target's charW and leaves links, undo, parent, packed and selected at the target's defaults,
// then returns the target itself.
TEST_F(RectTest, CopyFromTakesPlaceSizePictureAndColourOnly) {
  auto source = AddPicture("source", 3, 2);
  source->file = "/art/source.png";
  source->lastMod = 1234.5;
  source->x = 7, source->y = 8, source->charW = 9;
  source->DoColor(10, 20, 30);
  source->packed = 1, source->selected = 1;
  source->PushUndo();
  auto root = sheet.Create("root", 1, 1, -10, -10);
  TSheet::LinkFrame(root, source);

  TRect copy;
  copy.charW = 4;
  copy.DoColor(1, 2, 3);
  EXPECT_EQ(&copy.CopyFrom(*source), &copy);
  EXPECT_EQ(copy.file, "/art/source.png");
  EXPECT_EQ(copy.img, source->img);
  EXPECT_EQ(copy.lastMod, 1234.5);
  EXPECT_EQ(copy.name, "source");
  EXPECT_EQ(copy.w, 3);
  EXPECT_EQ(copy.h, 2);
  EXPECT_EQ(copy.x, 7);
  EXPECT_EQ(copy.y, 8);
  EXPECT_EQ(copy.color.r, 10.0f);
  EXPECT_EQ(copy.color.g, 20.0f);
  EXPECT_EQ(copy.color.b, 30.0f);
  EXPECT_EQ(copy.charW, 4);
  EXPECT_FALSE(copy.link.has_value());
  EXPECT_TRUE(copy.undo.empty());
  EXPECT_EQ(copy.Parent(), nullptr);
  EXPECT_EQ(copy.packed, 0);
  EXPECT_EQ(copy.selected, 0);

  // Changing the copy's colour leaves the source's colour as it was.
  copy.color.r = 99;  // the colour is copied, not shared
  EXPECT_EQ(source->color.r, 10.0f);
}

TEST(TRGBTest, CreateSetAndCopy) {
  TRGB colour;
  EXPECT_EQ(colour.r, 0.0f);
  EXPECT_EQ(colour.g, 0.0f);
  EXPECT_EQ(colour.b, 0.0f);
  // Set takes mixed float and int arguments, and CopyFrom overwrites all three channels, replacing
  // the 9, 8, 7 from Create.
  colour.Set(1.5f, 2, 3);
  TRGB other = TRGB::Create(9, 8, 7);
  other.CopyFrom(colour);
  EXPECT_EQ(other.r, 1.5f);
  EXPECT_EQ(other.g, 2.0f);
  EXPECT_EQ(other.b, 3.0f);
}

}  // namespace
}  // namespace tessarin
