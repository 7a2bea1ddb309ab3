#include <gtest/gtest.h>

#include "platform/software_surface.h"
#include "sheet/canvas_drawing.h"
#include "sheet/status_text.h"
#include "sheet_fixture.h"

namespace tessarin {
namespace {

constexpr uint32_t kLight = Argb(255, 225, 225, 245);
constexpr uint32_t kSquare = Argb(255, 180, 180, 205);
constexpr uint32_t kPlain = Argb(255, 50, 100, 250);

class CanvasDrawingTest : public SheetTest {
 protected:
  // Draws a 100 x 70 canvas placed at (cx, cy) in its panel, whole.
  TPixmap Draw(int cx, int cy, bool transparent) {
    SoftwareSurface surface(100, 70);
    DrawCanvas(surface, sheet, {cx, cy, 100, 70, transparent}, {0, 0, 100, 70});
    return surface.Target();
  }

  // The square colour where the checkerboard of a canvas at (cx, cy) has a
  // square, by the pattern's own definition: squares start every 32 pixels from
  // (cx mod 32) - 32, with a second one 16 pixels down and right.
  static uint32_t Expected(int cx, int cy, int x, int y) {
    const int ox = ((x - (cx % 32 - 32)) % 32 + 32) % 32, oy = ((y - (cy % 32 - 32)) % 32 + 32) % 32;
    return (ox < 16) == (oy < 16) ? kSquare : kLight;
  }
};

TEST_F(CanvasDrawingTest, CheckerboardIsAnchoredToTheCanvasPlace) {
  for (const auto& [cx, cy] : {std::pair{0, 0}, {-40, 0}, {-262, -312}, {-5, -17}}) {
    const TPixmap drawn = Draw(cx, cy, true);
    for (int y = 0; y < 70; ++y) {
      for (int x = 0; x < 100; ++x) ASSERT_EQ(drawn.ReadPixel(x, y), Expected(cx, cy, x, y)) << cx << "," << cy << " at " << x << "," << y;
    }
  }
  // At 0, 0 the squares start at (-32, -32) and (-16, -16), so every 32 pixels from there:
  // (0, 0) and (16, 16) are squares, (16, 0) is not.
  const TPixmap origin = Draw(0, 0, true);
  EXPECT_EQ(origin.ReadPixel(0, 0), kSquare);
  EXPECT_EQ(origin.ReadPixel(15, 15), kSquare);
  EXPECT_EQ(origin.ReadPixel(16, 0), kLight);
  EXPECT_EQ(origin.ReadPixel(16, 16), kSquare);
  // With the canvas at -40, 0 the columns start at x = -40: a square covers -8 .. 7.
  const TPixmap scrolled = Draw(-40, 0, true);
  EXPECT_EQ(scrolled.ReadPixel(7, 0), kSquare);
  EXPECT_EQ(scrolled.ReadPixel(8, 0), kLight);
}

TEST_F(CanvasDrawingTest, PlainBackgroundAndEntriesOverIt) {
  auto gap = sheet.Create("gap", 4, 3, 10, 20);
  gap->DoColor(9, 8, 7);
  gap->packed = 1;
  const TPixmap drawn = Draw(0, 0, false);
  EXPECT_EQ(drawn.ReadPixel(0, 0), kPlain);
  EXPECT_EQ(drawn.ReadPixel(99, 69), kPlain);
  EXPECT_EQ(drawn.ReadPixel(10, 20), Argb(255, 9, 8, 7));
  EXPECT_EQ(drawn.ReadPixel(13, 22), Argb(255, 9, 8, 7));
  EXPECT_EQ(drawn.ReadPixel(14, 22), kPlain);
}

TEST_F(CanvasDrawingTest, OnlyTheRegionsBackgroundIsPainted) {
  SoftwareSurface surface(100, 70);
  DrawCanvas(surface, sheet, {-40, 0, 100, 70, true}, {50, 10, 30, 20});
  EXPECT_EQ(surface.Pixel(49, 15), 0u);
  EXPECT_EQ(surface.Pixel(50, 9), 0u);
  EXPECT_EQ(surface.Pixel(80, 15), 0u);
  for (int y = 10; y < 30; ++y) {
    for (int x = 50; x < 80; ++x) ASSERT_EQ(surface.Pixel(x, y), Expected(-40, 0, x, y)) << x << "," << y;
  }
}

TEST_F(CanvasDrawingTest, StatusTexts) {
  auto hero = AddPicture("hero", 32, 48);
  EXPECT_EQ(SelectionStatusText(*hero), "hero  -  X,Y: -,-  WxH: 32,48  Undo: 0");
  hero->x = 0, hero->y = 7;
  hero->PushUndo();
  hero->PushUndo();
  EXPECT_EQ(SelectionStatusText(*hero), "hero  -  X,Y: 0,7  WxH: 32,48  Undo: 2");
  EXPECT_EQ(HoverStatusText(*hero), "hero  -  X,Y: 0,7  WxH: 32,48  Undo: 2");
  hero->x = -10;
  EXPECT_EQ(HoverStatusText(*hero), "hero  -  X,Y: -10,7  WxH: 32,48  Undo: 2");
}

}  // namespace
}  // namespace tessarin
