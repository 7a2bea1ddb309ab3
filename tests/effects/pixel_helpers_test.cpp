/*
 * Tests the pixel helpers that effects share: packing and clamping channels, truncating floats to
 * channels, bounds-checked pixmap access, the blend and combine methods that work on an effect's
 * pass state, weighted channel sums and shifting a pixmap. The PassState fixture fills in an
 * effect's size and its source and result pixmaps directly, so per-pixel methods run without a
 * whole pass.
 */
#include <gtest/gtest.h>

#include "effect_images.h"
#include "effects/bold_filter.h"
#include "effects/pixel_ops.h"

namespace tessarin {
namespace {

TEST(PixelHelpers, RgbaClampsEachChannelAndPutsAlphaOnTop) {
  // Each channel is clamped to 0..255 and packed as alpha, red, green, blue from the top byte
  // down. So (1, 2, 3, 4) gives 0x04010203.
  EXPECT_EQ(TFilter::RGBA(300, -5, 128, 255), Argb(255, 255, 0, 128));
  EXPECT_EQ(TFilter::RGBA(1, 2, 3, 4), 0x04010203u);
  EXPECT_EQ(TFilter::RGBA(-1, 256, 0, -300), Argb(0, 0, 255, 0));
}

TEST(PixelHelpers, ChannelsTruncateTowardZero) {
  const struct {
    float in;
    int out;
  } cases[] = {{254.99f, 254}, {2.9f, 2}, {-2.9f, -2}, {0.0f, 0}, {-0.5f, 0}, {1e20f, 2147483520}, {-1e20f, -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(TruncateChannel(c.in), c.out) << c.in;
}

TEST(PixelHelpers, SafeAccessIgnoresEverythingOutsideThePixmap) {
  TPixmap pixmap(3, 2, PixelFormat::RGBA8888);
  pixmap.ClearPixels(0xFF112233u);
  // Every case lies just outside the 3 x 2 pixmap, including x == width and y == height. Reads
  // there give 0 and writes are dropped, which the loop below confirms by finding the fill
  // untouched.
  for (const auto& [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {3, 2}}) {
    EXPECT_EQ(SafeReadPixel(pixmap, x, y), 0u) << x << "," << y;
    SafeWritePixel(pixmap, x, y, 0xFFFFFFFFu);
  }
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(pixmap.ReadPixel(x, y), 0xFF112233u);
  }
  // An inside write keeps a partial alpha (0x80) exactly.
  SafeWritePixel(pixmap, 2, 1, 0x80FF0000u);
  EXPECT_EQ(SafeReadPixel(pixmap, 2, 1), 0x80FF0000u);
}

TEST(PixelHelpers, SafeAccessInsideMatchesThePixmapInEveryFormat) {
  const uint32_t pixels[] = {0x80FF4020u, 0xFF000000u, 0x00123456u, 0xFFFFFFFFu};
  // Format codes 1 to 6 are cast straight to PixelFormat. Lossy formats still match, because both
  // paths go through the same conversion.
  for (int code = 1; code <= 6; ++code) {
    const auto format = static_cast<PixelFormat>(code);
    TPixmap viaEffects(4, 1, format), viaPixmap(4, 1, format);
    for (int x = 0; x < 4; ++x) {
      SafeWritePixel(viaEffects, x, 0, pixels[x]);
      viaPixmap.WritePixel(x, 0, pixels[x]);
    }
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(SafeReadPixel(viaEffects, x, 0), viaPixmap.ReadPixel(x, 0)) << "format " << code << " x " << x;
      // Comparing the stored pixels as well shows that SafeWritePixel stores the same bits as
      // WritePixel.
      EXPECT_EQ(viaEffects.ReadPixel(x, 0), viaPixmap.ReadPixel(x, 0)) << "format " << code << " x " << x;
    }
  }
}

// A concrete effect whose pass state the tests set by hand.
class PassState : public ::testing::Test {
 protected:
  // Each call replaces the size and both pixmaps, so every case starts from its own source and
  // destination.
  void OnePixelPass(uint32_t source, uint32_t destination) {
    effect.w = effect.h = 1;
    effect.currentpm = FlatImage(1, 1, source)->Lock();
    effect.newpm = FlatImage(1, 1, destination)->Lock();
  }

  TBoldFilter effect;
};

// BlendBoth composites currentpm over newpm with straight alpha and writes the result into newpm.
// In the first case, alpha 128 red over opaque blue gives red 255 * 128 / 255 = 128 and blue 255 *
// 127 / 255 = 127.
TEST_F(PassState, BlendBothDrawsTheSourceOverTheResult) {
  const struct {
    uint32_t source, destination, blended;
  } cases[] = {
      {Argb(128, 255, 0, 0), Argb(255, 0, 0, 255), Argb(255, 128, 0, 127)},  // source share 128
      {Argb(0, 10, 20, 30), Argb(200, 40, 50, 60), Argb(200, 40, 50, 60)},   // transparent source
      {Argb(0, 10, 20, 30), Argb(0, 40, 50, 60), Argb(0, 40, 50, 60)},       // both transparent: D's colour
      {Argb(255, 1, 2, 3), Argb(100, 200, 200, 200), Argb(255, 1, 2, 3)},    // opaque source
      {Argb(128, 200, 100, 50), 0, Argb(128, 200, 100, 50)},                 // not premultiplied
      {Argb(100, 255, 255, 255), Argb(100, 0, 0, 0), Argb(160, 159, 159, 159)},
  };
  for (const auto& c : cases) {
    OnePixelPass(c.source, c.destination);
    effect.BlendBoth();
    EXPECT_EQ(effect.newpm.ReadPixel(0, 0), c.blended) << std::hex << c.source << " over " << c.destination;
  }
}

TEST_F(PassState, MaxAndAvgPixelCombineTheLoadedChannelsWithTheResult) {
  // The result pixel has alpha 0, red 100, green 50 and blue 30. The loaded fields r, g, b and a
  // stand for the other operand.
  OnePixelPass(0, Argb(0, 100, 50, 30));
  effect.r = 10, effect.g = 200, effect.b = 30.9f, effect.a = 255;
  // Max takes each channel's larger value; Avg halves each sum and truncates. For example, alpha
  // (255 + 0) / 2 gives 127, and the field b of 30.9 counts as 30.
  EXPECT_EQ(effect.MaxPixel(0, 0), Argb(255, 100, 200, 30));
  EXPECT_EQ(effect.AvgPixel(0, 0), Argb(127, 55, 125, 30));
  // Beyond the edge the result reads as transparent black.
  EXPECT_EQ(effect.MaxPixel(-1, 0), Argb(255, 10, 200, 30));
  // With the result read as 0, Avg halves the fields: 10 becomes 5, 200 becomes 100, and 30.9
  // becomes 15.
  EXPECT_EQ(effect.AvgPixel(1, 0), Argb(127, 5, 100, 15));
  EXPECT_EQ(effect.b, 30.9f);  // the fields keep their values
}

TEST(PixelHelpers, MulRgbaRoundsOnlyTheRunningSumToFloat) {
  float r = 1, g = 0, b = 0, a = 0;
  // Each channel gets channel * weight added to its running sum. Red starts at 1, so it ends at 1
  // + 255 * 0.5 = 128.5, and alpha ends at 3 * 0.5 = 1.5.
  TFilter::MulRGBA(Argb(3, 255, 10, 0), r, g, b, a, 0.5f);
  EXPECT_EQ(r, 128.5f);
  EXPECT_EQ(g, 5.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(a, 1.5f);
  // Nine opaque samples at the box-blur weight: float products would sum to 254.74496.
  a = 0;
  for (int i = 0; i < 9; ++i) TFilter::MulRGBA(Argb(255, 0, 0, 0), r, g, b, a, 0.111f);
  EXPECT_EQ(a, 254.7450408935547f);
}

TEST(PixelHelpers, OffsetPixmapShiftsAndLosesWhatLeavesTheEdge) {
  // A shift of (dx, dy) puts the source pixel (x - dx, y - dy) at (x, y) and leaves uncovered
  // pixels 0. The pixmap keeps its size.
  const TPixmap source = ImageOf(4, 4, PlacePixel)->Lock();
  const TPixmap moved = TFilter::OffsetPixmap(source, 1, 2);
  EXPECT_EQ(moved.ReadPixel(1, 2), PlacePixel(0, 0));
  EXPECT_EQ(moved.ReadPixel(3, 3), PlacePixel(2, 1));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(moved.ReadPixel(0, i), 0u);  // column 0 and rows 0 and 1 stay clear
    EXPECT_EQ(moved.ReadPixel(i, 0), 0u);
    EXPECT_EQ(moved.ReadPixel(i, 1), 0u);
  }
  // These cases are no shift, negative shifts, and shifts of a whole side or more (4, 0) and (0,
  // -5) that leave every pixel clear.
  for (const auto& [dx, dy] : {std::pair{0, 0}, {-1, -3}, {2, -1}, {4, 0}, {0, -5}}) {
    const TPixmap shifted = TFilter::OffsetPixmap(source, dx, dy);
    ASSERT_EQ(shifted.Width(), 4);
    ASSERT_EQ(shifted.Height(), 4);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const int sx = x - dx, sy = y - dy;
        const bool covered = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
        EXPECT_EQ(shifted.ReadPixel(x, y), covered ? PlacePixel(sx, sy) : 0u) << dx << "," << dy << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace tessarin
