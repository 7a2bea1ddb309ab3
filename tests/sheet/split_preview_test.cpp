#include <gtest/gtest.h>

#include "pixel_checks.h"
#include "platform/software_surface.h"
#include "sheet/split_image.h"

namespace tessarin {
namespace {

constexpr uint32_t kPicture = Argb(255, 10, 20, 30);
constexpr uint32_t kOrange = Argb(255, 255, 200, 0);
constexpr uint32_t kGrey = Argb(255, 60, 60, 60);

PixelSet Column(int x, int height) { return RectPoints(x, 0, 1, height); }
PixelSet Row(int y, int width) { return RectPoints(0, y, width, 1); }
PixelSet Joined(std::initializer_list<PixelSet> sets) {
  PixelSet all;
  for (const auto& set : sets) all.insert(set.begin(), set.end());
  return all;
}

// The preview of a picture of one colour, drawn on a canvas of its size.
TPixmap Preview(int w, int h, int cw, int ch) {
  TPixmap pixels(w, h, PixelFormat::RGBA8888);
  pixels.ClearPixels(kPicture);
  SoftwareSurface surface(w, h);
  DrawSplitPreview(surface, TImage(pixels), cw, ch);
  return surface.Target();
}

// Grid lines stop at the canvas edge; the hatching is worked out from the
// diagonals (edge, off)-(edge + off, 0) for off = 3, 6, ... as they cross the canvas.
TEST(SplitPreviewTest, GridLinesAndHatchingOfTheDroppedColumnAndRow) {
  const struct {
    const char* label;
    int w, h, cw, ch;
    uint32_t colour;
    PixelSet grid;
  } cases[] = {
      {"both divide", 6, 4, 3, 2, kGrey, Joined({Column(3, 4), Row(2, 6)})},
      // Column 6..7 and rows 8..10 are dropped: hatch lines from x = 6 up to the
      // right, and from y = 8 ((0, 8 + off) to (off, 8)).
      {"neither divides", 8, 11, 3, 4, kOrange,
       Joined({Column(3, 11), Column(6, 11), Row(4, 8), Row(8, 8),
               {{7, 2}, {7, 5}, {7, 8}, {1, 10}, {2, 9}, {4, 10}, {5, 9}, {7, 10}}})},
      {"only the height leaves a row", 6, 6, 3, 4, kOrange, Joined({Column(3, 6), Row(4, 6), {{2, 5}, {5, 5}}})},
      // An axis without a cell size of at least 1 gets no lines and no hatching,
      // and counts as not dividing.
      {"no cell width", 6, 4, 0, 2, kOrange, Row(2, 6)},
      {"no cell height", 6, 4, 3, -1, kOrange, Column(3, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const TPixmap drawn = Preview(c.w, c.h, c.cw, c.ch);
    EXPECT_EQ(PixelsOtherThan(drawn, kPicture), c.grid);
    for (const auto& [x, y] : c.grid) ASSERT_EQ(drawn.ReadPixel(x, y), c.colour) << x << "," << y;
  }
}

TEST(SplitPreviewTest, PictureIsBlendedOverBlackWhateverTheSurfaceWasSetTo) {
  TPixmap pixels(3, 1, PixelFormat::RGBA8888);
  pixels.WritePixel(0, 0, Argb(0, 255, 255, 255));
  pixels.WritePixel(1, 0, Argb(128, 200, 100, 50));
  pixels.WritePixel(2, 0, Argb(255, 1, 2, 3));
  SoftwareSurface surface(3, 1);
  surface.SetBlend(BlendMode::Additive);
  surface.SetColor(255, 0, 0);
  surface.SetAlpha(0.5f);
  surface.SetOrigin(1, 1);
  DrawSplitPreview(surface, TImage(pixels), 3, 1);
  EXPECT_EQ(surface.Pixel(0, 0), Argb(255, 0, 0, 0));
  EXPECT_EQ(surface.Pixel(1, 0), Argb(255, 100, 50, 25));
  EXPECT_EQ(surface.Pixel(2, 0), Argb(255, 1, 2, 3));
}

}  // namespace
}  // namespace tessarin
