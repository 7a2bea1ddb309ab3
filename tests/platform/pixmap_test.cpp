/*
 * Checks TPixmap. It covers how each pixel format stores and reads back an ARGB value and how
 * sizes below one give an empty pixmap. It also covers windows, which share rows with their pixmap
 * and are clipped to it, and Paste, which clips, converts formats and copies alpha. Convert and
 * Clone are checked for making pixels of their own. Most cases start from Numbered, whose pixels
 * each differ in red and green by position, so any misplaced pixel shows.
 */
#include "platform/pixmap.h"

#include <gtest/gtest.h>

#include <vector>

#include "image_fixtures.h"

namespace tessarin {
namespace {

using fixtures::AllPixels;

// Only Width × bytes per pixel are copied, so bytes past a window's right edge in the shared row
// are left out.
std::vector<uint8_t> RowBytes(const TPixmap& pixmap, int y) {
  const uint8_t* row = pixmap.Row(y);
  return {row, row + pixmap.Width() * BytesPerPixel(pixmap.Format())};
}

// A pixmap whose pixel (x, y) is opaque with red x + 1 and green y + 1.
TPixmap Numbered(PixelFormat format = PixelFormat::RGBA8888, int width = 4, int height = 3) {
  TPixmap pixmap(width, height, format);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixmap.WritePixel(x, y, Argb(255, x + 1, y + 1, 0));
  }
  return pixmap;
}

// stored holds the bytes that end row 1 once pixel (2, 1) is written; zeroBytesRead is what the
// untouched pixel (1, 1) reads as.
struct PixelCase {
  PixelFormat format;
  std::vector<uint8_t> stored;
  uint32_t readBack;
  uint32_t zeroBytesRead;  // what a pixel of zero bytes reads as
};

TEST(TPixmapTest, WritesAndReadsEachFormatByItsRules) {
  // Alpha 0x80, red 200, green 100, blue 52: grey takes (200 + 100 + 52) / 3 = 117.
  const uint32_t written = 0x80C86434;
  // Alpha8 keeps only alpha and reads back as white. The 24-bit formats drop alpha and read back
  // opaque. An all-zero pixel reads as opaque black in formats without alpha and as 0 in the
  // 32-bit ones.
  const PixelCase cases[] = {
      {PixelFormat::Grey8, {117}, 0xFF757575, 0xFF000000},
      {PixelFormat::Alpha8, {0x80}, 0x80FFFFFF, 0x00FFFFFF},
      {PixelFormat::BGR888, {52, 100, 200}, 0xFFC86434, 0xFF000000},
      {PixelFormat::RGB888, {200, 100, 52}, 0xFFC86434, 0xFF000000},
      {PixelFormat::BGRA8888, {52, 100, 200, 0x80}, 0x80C86434, 0},
      {PixelFormat::RGBA8888, {200, 100, 52, 0x80}, 0x80C86434, 0},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    TPixmap pixmap(3, 2, c.format);
    // No padding is expected: the pitch is exactly the row's pixel bytes.
    EXPECT_EQ(pixmap.Pitch(), 3 * BytesPerPixel(c.format));
    pixmap.WritePixel(2, 1, written);
    const std::vector<uint8_t> row = RowBytes(pixmap, 1);
    // Pixel (2, 1) is the last in its row, so its bytes are the row's last ones.
    EXPECT_EQ(std::vector<uint8_t>(row.end() - static_cast<long>(c.stored.size()), row.end()), c.stored);
    EXPECT_EQ(pixmap.ReadPixel(2, 1), c.readBack);
    EXPECT_EQ(pixmap.ReadPixel(1, 1), c.zeroBytesRead);
  }
}

TEST(TPixmapTest, SizesBelowOneMakeAnEmptyPixmap) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {-1, 3}}) {
    const TPixmap pixmap(w, h, PixelFormat::RGB888);
    EXPECT_TRUE(pixmap.Empty());
    EXPECT_EQ(pixmap.Width(), 0);
    EXPECT_EQ(pixmap.Height(), 0);
  }
}

TEST(TPixmapTest, ClearPixelsSetsEveryPixel) {
  TPixmap pixmap(3, 2, PixelFormat::BGRA8888);
  pixmap.ClearPixels(0x11223344);
  EXPECT_EQ(AllPixels(pixmap), std::vector<uint32_t>(6, 0x11223344));
  // BGRA8888 stores each pixel as blue, green, red, alpha, so 0x11223344 becomes bytes 0x44, 0x33,
  // 0x22, 0x11.
  EXPECT_EQ(RowBytes(pixmap, 1), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 0x44, 0x33, 0x22, 0x11, 0x44, 0x33,
                                                        0x22, 0x11}));
}

TEST(TPixmapTest, WindowSharesPixelsWithItsPixmapBothWays) {
  TPixmap pixmap = Numbered();
  // The equal pitch shows that the window steps through the pixmap's own rows.
  TPixmap window = pixmap.Window(1, 1, 2, 2);
  ASSERT_EQ(window.Width(), 2);
  ASSERT_EQ(window.Height(), 2);
  EXPECT_EQ(window.Pitch(), pixmap.Pitch());
  EXPECT_EQ(window.ReadPixel(0, 0), Argb(255, 2, 2, 0));
  EXPECT_EQ(window.ReadPixel(1, 1), Argb(255, 3, 3, 0));
  // Window (1, 0) is pixmap (2, 1), and pixmap (1, 2) below is window (0, 1).
  window.WritePixel(1, 0, 0xAA000000);
  EXPECT_EQ(pixmap.ReadPixel(2, 1), 0xAA000000u);
  pixmap.WritePixel(1, 2, 0xBB000000);
  EXPECT_EQ(window.ReadPixel(0, 1), 0xBB000000u);
}

TEST(TPixmapTest, WindowIsClippedToThePixmap) {
  const TPixmap pixmap = Numbered();
  struct Case {
    int x, y, w, h;
    int expectedW, expectedH;
    uint32_t firstPixel;
  };
  // (-1, -1, 3, 3) clips to the 2 x 2 at the origin; (3, 2, 5, 5) keeps only pixel (3, 2), with
  // red 4 and green 3.
  const Case cases[] = {
      {-1, -1, 3, 3, 2, 2, Argb(255, 1, 1, 0)},
      {3, 2, 5, 5, 1, 1, Argb(255, 4, 3, 0)},
      {0, 0, 4, 3, 4, 3, Argb(255, 1, 1, 0)},
  };
  for (const Case& c : cases) {
    const TPixmap window = pixmap.Window(c.x, c.y, c.w, c.h);
    EXPECT_EQ(window.Width(), c.expectedW);
    EXPECT_EQ(window.Height(), c.expectedH);
    EXPECT_EQ(window.ReadPixel(0, 0), c.firstPixel);
  }
  // Starting at x = 4 is past the width, (-3, 0, 3, 2) ends before x = 0, and a negative width
  // covers nothing.
  EXPECT_TRUE(pixmap.Window(4, 0, 2, 2).Empty());
  EXPECT_TRUE(pixmap.Window(-3, 0, 3, 2).Empty());
  EXPECT_TRUE(pixmap.Window(1, 1, -2, 2).Empty());
}

TEST(TPixmapTest, PasteClipsAtEveryEdgeAndLeavesTheRestAlone) {
  TPixmap source(3, 3, PixelFormat::RGBA8888);
  source.ClearPixels(0xFF0000FF);
  source.WritePixel(2, 2, 0xFF00FF00);
  TPixmap target(4, 4, PixelFormat::RGBA8888);
  target.Paste(source, -1, -1);  // only source (1..2, 1..2) lands, at (0..1, 0..1)
  target.Paste(source, 3, 3);    // only source (0, 0) lands, at (3, 3)
  target.Paste(source, 9, 0);    // entirely outside
  const uint32_t blue = 0xFF0000FF, green = 0xFF00FF00;
  EXPECT_EQ(AllPixels(target), (std::vector<uint32_t>{blue, blue, 0, 0,  //
                                                   blue, green, 0, 0,  //
                                                   0, 0, 0, 0,         //
                                                   0, 0, 0, blue}));
}

// Into RGB888 alpha is dropped and reads as 0xFF; into BGRA8888 it is copied as it is, even 0,
// with no blending against the old 0xFF999999.
TEST(TPixmapTest, PasteConvertsAndCopiesAlphaWithoutBlending) {
  TPixmap rgba(2, 1, PixelFormat::RGBA8888);
  rgba.WritePixel(0, 0, 0x40102030);
  rgba.WritePixel(1, 0, 0x00FFFFFF);
  TPixmap rgb(2, 1, PixelFormat::RGB888);
  rgb.ClearPixels(0xFF999999);
  rgb.Paste(rgba, 0, 0);
  EXPECT_EQ(AllPixels(rgb), (std::vector<uint32_t>{0xFF102030, 0xFFFFFFFF}));
  TPixmap bgra(2, 1, PixelFormat::BGRA8888);
  bgra.ClearPixels(0xFF999999);
  bgra.Paste(rgba, 0, 0);
  EXPECT_EQ(AllPixels(bgra), (std::vector<uint32_t>{0x40102030, 0x00FFFFFF}));
  TPixmap back(2, 1, PixelFormat::RGBA8888);
  back.Paste(rgb, 0, 0);
  EXPECT_EQ(AllPixels(back), (std::vector<uint32_t>{0xFF102030, 0xFFFFFFFF}));
}

// Whatever the direction of the move, the target must end up with the block as it was before the
// paste, as if the source had been read first.
TEST(TPixmapTest, PasteBetweenOverlappingViewsOfOnePixmapCopiesTheOriginalPixels) {
  for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{0, 1}, {0, -1}, {1, 1}, {-1, 0}}) {
    SCOPED_TRACE(testing::Message() << dx << "," << dy);
    TPixmap pixmap = Numbered(PixelFormat::RGB888, 4, 4);
    const TPixmap original = pixmap.Clone();
    // Move the 2 x 2 block at (1, 1) by (dx, dy) within the same pixels.
    TPixmap target = pixmap.Window(1 + dx, 1 + dy, 2, 2);
    // Each shift keeps the target inside the 4 x 4 pixmap, so nothing is clipped.
    ASSERT_EQ(target.Height(), 2);
    target.Paste(pixmap.Window(1, 1, 2, 2), 0, 0);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 2; ++x) EXPECT_EQ(target.ReadPixel(x, y), original.ReadPixel(1 + x, 1 + y));
    }
  }
}

TEST(TPixmapTest, ConvertMakesNewPixelsInTheOtherFormat) {
  const TPixmap source = Numbered(PixelFormat::BGR888);
  TPixmap converted = source.Convert(PixelFormat::RGBA8888);
  EXPECT_EQ(converted.Format(), PixelFormat::RGBA8888);
  EXPECT_EQ(AllPixels(converted), AllPixels(source));
  // In RGBA8888, byte 4 of row 2 is the red of pixel (1, 2), which is x + 1 = 2.
  EXPECT_EQ(RowBytes(converted, 2)[4], 2);  // red of (1, 2)
  converted.WritePixel(0, 0, 0);
  EXPECT_EQ(source.ReadPixel(0, 0), Argb(255, 1, 1, 0));
}

TEST(TPixmapTest, CloneSharesNothing) {
  TPixmap pixmap = Numbered();
  // The pitch of 12 bytes is 3 pixels of 4 bytes, not the source's 16, so the clone packs its own
  // rows.
  TPixmap clone = pixmap.Window(1, 0, 3, 3).Clone();
  ASSERT_EQ(clone.Width(), 3);
  EXPECT_EQ(clone.Pitch(), 12);
  EXPECT_EQ(clone.ReadPixel(0, 0), Argb(255, 2, 1, 0));
  clone.WritePixel(0, 0, 0x12345678);
  EXPECT_EQ(pixmap.ReadPixel(1, 0), Argb(255, 2, 1, 0));
  pixmap.WritePixel(2, 0, 0x87654321);
  EXPECT_EQ(clone.ReadPixel(1, 0), Argb(255, 3, 1, 0));
}

}  // namespace
}  // namespace tessarin
