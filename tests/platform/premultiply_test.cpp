#include "platform/premultiply.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessarin {
namespace {

// Every colour and alpha level, each within 1 of the exact product; fully
// opaque and fully transparent pixels come out exact.
TEST(PremultiplyTest, EveryColourIsItsProductWithAlphaWithinOne) {
  TPixmap rgba(256, 256, PixelFormat::RGBA8888);
  for (int a = 0; a < 256; ++a) {
    for (int c = 0; c < 256; ++c) rgba.WritePixel(c, a, Argb(a, c, 255 - c, c / 2));
  }
  const TPixmap before = rgba.Clone();
  PremultiplyAlpha(rgba);
  for (int a = 0; a < 256; ++a) {
    for (int c = 0; c < 256; ++c) {
      const uint32_t in = before.ReadPixel(c, a), out = rgba.ReadPixel(c, a);
      ASSERT_EQ(AlphaOf(out), static_cast<uint32_t>(a));
      for (int shift : {16, 8, 0}) {
        const double exact = ((in >> shift) & 0xFF) * a / 255.0;
        ASSERT_LE(std::abs(((out >> shift) & 0xFF) - exact), 0.5 + 1e-9) << c << " at alpha " << a;
      }
    }
  }
}

TEST(PremultiplyTest, FormatsWithoutAlphaAreLeftAlone) {
  TPixmap rgb(2, 1, PixelFormat::RGB888);
  rgb.WritePixel(0, 0, Argb(255, 10, 20, 30));
  PremultiplyAlpha(rgb);
  EXPECT_EQ(rgb.ReadPixel(0, 0), Argb(255, 10, 20, 30));
}

}  // namespace
}  // namespace tessarin
