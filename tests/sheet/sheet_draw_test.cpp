/*
 * Tests how sheet entries draw onto a 40 x 30 software surface: single entries through Draw and
 * DrawOver, the whole sheet through DrawAll with its selection highlights, and hit finding through
 * MouseOver and EntryAt. Each test starts from a target cleared to kBackground. It judges the
 * result by the exact set of pixels that now differ from that colour and by their colours. The
 * helpers place entries by writing x, y and packed directly.
 */
#include <gtest/gtest.h>

#include "pixel_checks.h"
#include "platform/software_surface.h"
#include "sheet_fixture.h"

namespace tessarin {
namespace {

// Drawn() counts a pixel as written only when it differs from this colour, so a pixel drawn in
// exactly this colour would go unseen.
constexpr uint32_t kBackground = Argb(255, 10, 10, 10);
constexpr uint32_t kWhite = Argb(255, 255, 255, 255);
constexpr uint32_t kBlack = Argb(255, 0, 0, 0);
// The colour the tests expect in the 4-pixel band that DrawAll puts around each packed, selected
// entry.
constexpr uint32_t kSurround = Argb(255, 200, 200, 255);

class SheetDrawTest : public SheetTest {
 protected:
  SheetDrawTest() { target.ClearPixels(kBackground); }

  // Create takes the size before the position (w, h, x, y), and its entry has no picture, so Draw
  // fills it with its colour; packed = 1 makes it drawable.
  RectPtr PlacedSpacer(const std::string& name, int x, int y, int w, int h, int r, int g, int b) {
    auto entry = sheet.Create(name, w, h, x, y);
    entry->DoColor(r, g, b);
    entry->packed = 1;
    return entry;
  }

  RectPtr PlacedPicture(const std::string& name, int x, int y, int w, int h) {
    // Seed 200 gives pixel (col, row) the value (255, col, row, 200), which is the value
    // ExpectPicture checks.
    auto entry = AddPicture(name, w, h, 200);
    // AddPicture leaves the entry unplaced at (-10, -10) and unpacked, so the place and the packed
    // flag are overwritten here.
    entry->x = x, entry->y = y, entry->packed = 1;
    return entry;
  }

  PixelSet Drawn() const { return PixelsOtherThan(target, kBackground); }

  void ExpectRect(int x, int y, int w, int h, uint32_t argb) const {
    for (const auto& [px, py] : RectPoints(x, y, w, h)) EXPECT_EQ(target.ReadPixel(px, py), argb) << px << "," << py;
  }

  // The picture AddPicture made, drawn with its top-left corner at (x, y).
  void ExpectPicture(int x, int y, int w, int h) const {
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) EXPECT_EQ(target.ReadPixel(x + col, y + row), Argb(255, col, row, 200));
    }
  }

  // The surface draws into target, so target must be declared first; members are built in
  // declaration order.
  TPixmap target{40, 30, PixelFormat::RGBA8888};
  SoftwareSurface surface{target};
};

TEST_F(SheetDrawTest, PictureIsDrawnUntintedAtItsPlace) {
  auto entry = PlacedPicture("pic", 5, 6, 3, 2);
  // A red surface colour is set first, so pixels that still match the picture show that pictures
  // are not tinted by it.
  surface.SetColor(255, 0, 0);
  entry->Draw(surface);
  EXPECT_EQ(Drawn(), RectPoints(5, 6, 3, 2));
  ExpectPicture(5, 6, 3, 2);
}

TEST_F(SheetDrawTest, SpacerIsFilledWithItsTruncatedColour) {
  auto entry = PlacedSpacer("gap", 1, 2, 4, 3, 0, 0, 0);
  // Expected 10, 20, 254 shows truncation rather than rounding: 10.9 becomes 10, 20.5 becomes 20
  // and 254.99 becomes 254.
  entry->color.Set(10.9f, 20.5f, 254.99f);
  entry->Draw(surface);
  EXPECT_EQ(Drawn(), RectPoints(1, 2, 4, 3));
  ExpectRect(1, 2, 4, 3, Argb(255, 10, 20, 254));
}

struct PlaceCase {
  int x, y, packed;
  bool drawn;
};

TEST_F(SheetDrawTest, OnlyPackedEntriesAtAPlaceAreDrawn) {
  // A negative x or y counts as unplaced even when packed; (5, 5) unpacked is not drawn; (0, 0)
  // packed is drawn, so zero is a valid place.
  const PlaceCase cases[] = {
      {-10, -10, 1, false}, {-1, 0, 1, false}, {0, -1, 1, false}, {5, 5, 0, false}, {0, 0, 1, true},
  };
  for (const PlaceCase& c : cases) {
    for (bool picture : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " packed " << c.packed << " picture " << picture);
      target.ClearPixels(kBackground);
      // Earlier iterations' entries stay in the sheet under made-unique names, but only this one
      // is drawn, so they add no pixels.
      auto entry = picture ? PlacedPicture("pic", c.x, c.y, 2, 2) : PlacedSpacer("gap", c.x, c.y, 2, 2, 90, 90, 90);
      entry->packed = c.packed;
      entry->Draw(surface);
      EXPECT_EQ(Drawn(), c.drawn ? RectPoints(c.x, c.y, 2, 2) : PixelSet{});
    }
  }
}

TEST_F(SheetDrawTest, DrawAllHighlightsThePackedFramesOfTheSelectedRoot) {
  auto other = PlacedSpacer("other", 0, 0, 4, 4, 1, 2, 3);
  auto root = PlacedPicture("root", 10, 10, 4, 4);
  auto lit = PlacedSpacer("lit", 20, 10, 4, 4, 100, 100, 200);
  auto unpacked = PlacedSpacer("unpacked", 30, 10, 4, 4, 100, 100, 100);
  unpacked->packed = 0;
  auto otherRoot = PlacedSpacer("other root", 0, 20, 2, 2, 50, 50, 50);
  auto otherFrame = PlacedSpacer("other frame", 10, 20, 2, 2, 60, 60, 60);
  TSheet::LinkFrame(root, lit);
  TSheet::LinkFrame(root, unpacked);
  TSheet::LinkFrame(otherRoot, otherFrame);
  root->selected = 1;
  // DrawAll sets its own blend, colour and alpha.
  surface.SetBlend(BlendMode::Additive);
  surface.SetAlpha(0.25f);
  surface.SetColor(0, 255, 0);

  sheet.DrawAll(surface);

  PixelSet expected = RectPoints(0, 0, 4, 4);
  for (const auto& p : RectPoints(6, 6, 12, 12)) expected.insert(p);  // root and its 4-pixel frame
  for (const auto& p : RectPoints(20, 10, 4, 4)) expected.insert(p);
  for (const auto& p : RectPoints(0, 20, 2, 2)) expected.insert(p);
  for (const auto& p : RectPoints(10, 20, 2, 2)) expected.insert(p);
  EXPECT_EQ(Drawn(), expected);
  // The unrelated entry keeps its own colour despite the green surface colour.
  ExpectRect(0, 0, 4, 4, Argb(255, 1, 2, 3));
  ExpectPicture(10, 10, 4, 4);
  // The unpacked frame at (30, 10) is missing from the expected set, so frames are lit only when
  // packed.
  ExpectRect(20, 10, 4, 4, Argb(255, 180, 180, 255));  // 100 + 80, 200 + 80 clamped
  // This frame's root is not selected, so it keeps its own colour.
  ExpectRect(10, 20, 2, 2, Argb(255, 60, 60, 60));
  // The four bands of the surround, top, bottom, left and right, leave the 4 x 4 picture in the
  // middle untouched.
  ExpectRect(6, 6, 12, 4, kSurround);
  ExpectRect(6, 14, 12, 4, kSurround);
  ExpectRect(6, 10, 4, 4, kSurround);
  ExpectRect(14, 10, 4, 4, kSurround);
}

TEST_F(SheetDrawTest, DrawAllFramesEverySelectedEntryAndLightsTheFramesOfTheLast) {
  auto first = PlacedSpacer("first", 5, 5, 2, 2, 1, 1, 1);
  auto firstFrame = PlacedSpacer("first frame", 5, 15, 2, 2, 1, 1, 1);
  auto last = PlacedSpacer("last", 20, 5, 2, 2, 1, 1, 1);
  TSheet::LinkFrame(first, firstFrame);
  first->selected = last->selected = 1;
  sheet.DrawAll(surface);
  PixelSet expected = RectPoints(5, 5, 2, 2);
  for (const auto& p : RectPoints(5, 15, 2, 2)) expected.insert(p);
  // A 2 x 2 entry with a 4-pixel band covers 10 x 10 from 4 pixels up and left: (20, 5) gives (16,
  // 1), and (5, 5) gives (1, 1).
  for (const auto& p : RectPoints(16, 1, 10, 10)) expected.insert(p);
  for (const auto& p : RectPoints(1, 1, 10, 10)) expected.insert(p);
  EXPECT_EQ(Drawn(), expected);
  // Both selected entries get a surround, but only the last one in sheet order has its frames lit,
  // and that one has none.
  ExpectRect(5, 15, 2, 2, Argb(255, 1, 1, 1));  // the first one's frame is not lit
}

TEST_F(SheetDrawTest, DrawAllWithoutSelectionDrawsNoHighlight) {
  auto root = PlacedSpacer("root", 5, 5, 2, 2, 1, 1, 1);
  auto frame = PlacedSpacer("frame", 15, 5, 2, 2, 1, 1, 1);
  TSheet::LinkFrame(root, frame);
  sheet.DrawAll(surface);
  PixelSet expected = RectPoints(5, 5, 2, 2);
  for (const auto& p : RectPoints(15, 5, 2, 2)) expected.insert(p);
  EXPECT_EQ(Drawn(), expected);
  ExpectRect(15, 5, 2, 2, Argb(255, 1, 1, 1));
}

TEST_F(SheetDrawTest, UnpackedSelectedRootLightsItsFramesButGetsNoSurround) {
  auto root = PlacedSpacer("root", 5, 5, 2, 2, 1, 1, 1);
  root->packed = 0;
  auto frame = PlacedSpacer("frame", 15, 5, 2, 2, 1, 1, 1);
  TSheet::LinkFrame(root, frame);
  root->selected = 1;
  sheet.DrawAll(surface);
  EXPECT_EQ(Drawn(), RectPoints(15, 5, 2, 2));
  // The unpacked root draws nothing and gets no band, yet its frame is lit: 1 + 80 = 81 in each
  // component.
  ExpectRect(15, 5, 2, 2, Argb(255, 81, 81, 81));
}

TEST_F(SheetDrawTest, DrawOverOutlinesTheEdgePixels) {
  auto entry = PlacedSpacer("gap", 3, 4, 5, 3, 0, 0, 0);
  entry->DrawOver(surface, 0);
  // The outline covers only the entry's own edge pixels, with nothing outside and no interior; a
  // second argument of 0 draws white and 1 draws black.
  EXPECT_EQ(Drawn(), OutlinePoints(3, 4, 5, 3));
  for (const auto& [x, y] : OutlinePoints(3, 4, 5, 3)) EXPECT_EQ(target.ReadPixel(x, y), kWhite);
  entry->DrawOver(surface, 1);
  for (const auto& [x, y] : OutlinePoints(3, 4, 5, 3)) EXPECT_EQ(target.ReadPixel(x, y), kBlack);

  // The dot is created before the clear; creating an entry draws nothing.
  auto dot = PlacedSpacer("dot", 20, 20, 1, 1, 0, 0, 0);
  target.ClearPixels(kBackground);
  dot->DrawOver(surface, 0);
  EXPECT_EQ(Drawn(), (PixelSet{{20, 20}}));
}

TEST_F(SheetDrawTest, DrawOverOfAnUnpackedEntryOnlySetsTheColour) {
  auto entry = PlacedSpacer("gap", 3, 4, 5, 3, 0, 0, 0);
  entry->packed = 0;
  surface.SetColor(255, 255, 255);
  entry->DrawOver(surface, 1);
  EXPECT_TRUE(Drawn().empty());
  // DrawOver with 1 left the surface colour black even though nothing was drawn, so this rectangle
  // reads black, not the white set above.
  surface.DrawRect(0, 0, 1, 1);
  EXPECT_EQ(target.ReadPixel(0, 0), kBlack);
}

TEST_F(SheetDrawTest, MouseOverReturnsAndOutlinesTheFirstEntryHit) {
  auto a = PlacedSpacer("a", 0, 0, 10, 10, 0, 0, 0);
  auto b = PlacedSpacer("b", 5, 5, 10, 10, 0, 0, 0);

  // (7, 7) lies in both overlapping entries; the one earlier in sheet order wins.
  EXPECT_EQ(sheet.MouseOver(surface, 7, 7), a);
  EXPECT_EQ(Drawn(), OutlinePoints(0, 0, 10, 10));

  target.ClearPixels(kBackground);
  EXPECT_EQ(sheet.MouseOver(surface, 12, 12), b);
  EXPECT_EQ(Drawn(), OutlinePoints(5, 5, 10, 10));

  target.ClearPixels(kBackground);
  EXPECT_EQ(sheet.MouseOver(surface, 0, 3), nullptr);  // a's left column
  EXPECT_EQ(sheet.MouseOver(surface, 20, 20), nullptr);
  // A miss outlines nothing.
  EXPECT_TRUE(Drawn().empty());

  a->packed = 0;
  // An unpacked entry is skipped, so the later overlapping one is found.
  EXPECT_EQ(sheet.MouseOver(surface, 7, 7), b);
}

// A turned entry covers h x w; its picture lies turned clockwise, its top row
// becoming the right column.
TEST_F(SheetDrawTest, TurnedEntryIsDrawnClockwiseAndFramedByTheAreaItCovers) {
  auto picture = PlacedPicture("pic", 5, 6, 3, 2);
  auto spacer = PlacedSpacer("gap", 20, 3, 4, 1, 9, 9, 9);
  picture->turned = spacer->turned = true;
  picture->selected = 1;
  sheet.DrawAll(surface);
  for (int row = 0; row < 2; ++row) {
    // Picture pixel (col, row) lands at (5 + 1 - row, 6 + col): row 0 of the 3 x 2 picture becomes
    // column x = 6 of the 2 x 3 area it covers.
    for (int col = 0; col < 3; ++col) EXPECT_EQ(target.ReadPixel(5 + 1 - row, 6 + col), Argb(255, col, row, 200));
  }
  // The band is worked out from the turned area: (5 - 4, 6 - 4) = (1, 2), with size 2 + 8 by 3 +
  // 8.
  PixelSet expected = RectPoints(1, 2, 10, 11);  // the 2 x 3 picture and its 4-pixel frame
  for (const auto& p : RectPoints(20, 3, 1, 4)) expected.insert(p);
  EXPECT_EQ(Drawn(), expected);
  ExpectRect(20, 3, 1, 4, Argb(255, 9, 9, 9));

  target.ClearPixels(kBackground);
  picture->DrawOver(surface, 0);
  // DrawOver also outlines the turned 2 x 3 area, not the 3 x 2 picture.
  EXPECT_EQ(Drawn(), OutlinePoints(5, 6, 2, 3));
}

TEST_F(SheetDrawTest, TurnedEntryIsFoundByTheAreaItCovers) {
  auto entry = PlacedSpacer("long", 0, 0, 10, 2, 0, 0, 0);
  entry->turned = true;
  // Turned, the 10 x 2 entry covers x 0..1 and y 0..9, so (1, 8) hits and (5, 1) misses.
  EXPECT_EQ(sheet.EntryAt(1, 8), entry);       // inside the 2 x 10 it covers
  EXPECT_EQ(sheet.EntryAt(5, 1), nullptr);     // where it would lie upright
  entry->turned = false;
  EXPECT_EQ(sheet.EntryAt(5, 1), entry);
  EXPECT_EQ(sheet.EntryAt(1, 8), nullptr);
}

}  // namespace
}  // namespace tessarin
