/*
 * Tests how BMP files are loaded into RGBA8888. A 24-bit file, or a 32-bit file whose fourth byte
 * is 0 throughout, comes back as the masked sample. A 32-bit file with real alpha keeps its pixels
 * exactly. Paletted files are masked the same way, and an index past the palette's end makes the
 * load fail.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "image_fixtures.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

using fixtures::EncodeBmp;
using fixtures::kAlphaSample;
using fixtures::kOpaqueSample;
using fixtures::kOpaqueSampleMasked;

// Replaces the top (alpha) byte of every pixel with alpha.
std::vector<uint32_t> WithAlpha(std::vector<uint32_t> argb, uint32_t alpha) {
  for (uint32_t& pixel : argb) pixel = (pixel & 0xFFFFFF) | (alpha << 24);
  return argb;
}

TEST(BmpLoadTest, PixelsComeBackMaskedOnlyWithoutARealAlphaChannel) {
  const struct {
    const char* name;
    int bitsPerPixel;
    std::vector<uint32_t> stored;
    bool topDown;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"24-bit", 24, kOpaqueSample, false, kOpaqueSampleMasked},
      {"24-bit top-down", 24, kOpaqueSample, true, kOpaqueSampleMasked},
      {"32-bit with alpha", 32, kAlphaSample, false, kAlphaSample},
      {"32-bit with alpha top-down", 32, kAlphaSample, true, kAlphaSample},
      {"32-bit, fourth byte 0 throughout", 32, WithAlpha(kOpaqueSample, 0), false, kOpaqueSampleMasked},
      {"32-bit, fourth byte 255 throughout", 32, kOpaqueSample, false, kOpaqueSample},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(EncodeBmp(3, 2, c.bitsPerPixel, c.stored, c.topDown));
    const ImagePtr image = LoadImage(in);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Format(), PixelFormat::RGBA8888);
    EXPECT_EQ(image->Width(), 3);
    EXPECT_EQ(image->Height(), 2);
    EXPECT_EQ(fixtures::AllPixels(image->Lock()), c.expected);
  }
}

TEST(BmpLoadTest, PalettedPixelsAreMaskedAndIndicesBeyondThePaletteAreRefused) {
  // Positions 3 and 4 of the sample equal position 1, so indices 0, 1, 2, 1, 1, 3 into these four
  // entries rebuild the whole sample.
  const std::vector<uint32_t> palette = {kOpaqueSample[0], kOpaqueSample[1], kOpaqueSample[2], kOpaqueSample[5]};
  std::istringstream in(fixtures::EncodePalettedBmp(3, 2, palette, {0, 1, 2, 1, 1, 3}));
  const ImagePtr image = LoadImage(in);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(fixtures::AllPixels(image->Lock()), kOpaqueSampleMasked);

  // Index 4 is one past the end of the four-entry palette.
  std::istringstream beyond(fixtures::EncodePalettedBmp(3, 2, palette, {0, 1, 2, 1, 4, 3}));
  EXPECT_EQ(LoadImage(beyond), nullptr);
}

}  // namespace
}  // namespace tessarin
