/*
 * Checks the pixel rules of each effect on small images, comparing ProcessOnce, a single pass,
 * with ProcessImage, the full apply, which several tests show to run two passes. Place pixels and
 * single dots make it readable which source pixels moved, spread or were weighted into each result
 * pixel.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "effect_images.h"
#include "effects/bold_filter.h"
#include "effects/convolution_filter.h"
#include "effects/gradient_filter.h"
#include "effects/multiplier_filter.h"
#include "effects/outline_filter.h"
#include "effects/size_filter.h"
#include "sheet/pixel_checks.h"

namespace tessarin {
namespace {

// Opaque white in the packing Argb produces, used for lit dots.
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The points of the image whose pixel equals pixel.
PixelSet PointsOf(const ImagePtr& image, uint32_t pixel) {
  // Scans every pixel and returns a set, so results compare regardless of scan order.
  PixelSet points;
  for (int y = 0; y < image->Height(); ++y) {
    for (int x = 0; x < image->Width(); ++x) {
      if (PixelAt(image, x, y) == pixel) points.insert({x, y});
    }
  }
  return points;
}

TEST(GradientFilter, RowsRunFromTheBeginColourTowardsTheEndAlphaKept) {
  const struct {
    TColorControl begin, end;
    uint32_t rows[4];  // RGB of rows 0..3
  } cases[] = {
      {{255, 255, 255}, {0, 0, 0}, {0xFFFFFF, 0xBFBFBF, 0x7F7F7F, 0x3F3F3F}},
      {{0, 0, 0}, {255, 255, 255}, {0x000000, 0x3F3F3F, 0x7F7F7F, 0xBFBFBF}},
      {{255, 0, 100}, {0, 255, 100}, {0xFF0064, 0xBF3F64, 0x7F7F64, 0x3FBF64}},
  };
  // The alpha differs at every pixel (10y + x) while the colour is fixed, so the checks show that
  // alpha is kept and colour replaced.
  const ImagePtr source = ImageOf(2, 4, [](int x, int y) { return Argb(10 * y + x, 1, 2, 3); });
  for (const auto& c : cases) {
    TGradientFilter effect;
    effect.cpBegin = c.begin;
    effect.cpEnd = c.end;
    for (const ImagePtr& result : {effect.ProcessOnce(source), effect.ProcessImage(source)}) {
      // Row y takes begin plus (end - begin) times y/4, truncated: white to black gives 255, 191
      // (from 191.25), 127 and 63. The single pass and the full apply give the same rows.
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) EXPECT_EQ(PixelAt(result, x, y), (10u * y + x) << 24 | c.rows[y]) << x << "," << y;
      }
    }
  }
}

TEST(GradientFilter, StartsWhiteToBlackWithoutControls) {
  const TGradientFilter effect;
  EXPECT_EQ(std::tie(effect.cpBegin.r, effect.cpBegin.g, effect.cpBegin.b), std::tuple(255, 255, 255));
  EXPECT_EQ(std::tie(effect.cpEnd.r, effect.cpEnd.g, effect.cpEnd.b), std::tuple(0, 0, 0));
}

// The image's pixels equal the source's region (x, y, w, h) placed at (left, top), 0 elsewhere.
void ExpectPlaced(const ImagePtr& image, int left, int top, int x, int y, int w, int h) {
  for (int row = 0; row < image->Height(); ++row) {
    for (int col = 0; col < image->Width(); ++col) {
      // Result coordinates are shifted back by (left, top) to find the source pixel they should
      // hold.
      const int sx = col - left, sy = row - top;
      const bool inside = sx >= 0 && sx < w && sy >= 0 && sy < h;
      ASSERT_EQ(PixelAt(image, col, row), inside ? PlacePixel(x + sx, y + sy) : 0u) << col << "," << row;
    }
  }
}

TEST(SizeFilter, AddsOrCutsTwiceTheValueOnEveryEdge) {
  // PlacePixel makes each pixel name its own place, so ExpectPlaced can tell which region
  // survived.
  const ImagePtr source = ImageOf(10, 8, PlacePixel);
  const struct {
    int multiplier, width, height, left, top, x, y, w, h;
  } cases[] = {
      {3, 22, 20, 6, 6, 0, 0, 10, 8},   // a border of 6 around the whole picture
      {-1, 6, 4, 0, 0, 2, 2, 6, 4},     // the region (2, 2)-(7, 5)
      {0, 10, 8, 0, 0, 0, 0, 10, 8},    // unchanged rather than cleared
      {-2, 0, 0, 0, 0, 0, 0, 0, 0},      // run without the apply step's guard: nothing is left
  };
  for (const auto& c : cases) {
    TSizeFilter effect;
    effect.multiplier = c.multiplier;
    // Multiplier 3 adds 6 pixels per edge, so 10 x 8 becomes 22 x 20 with the picture placed at
    // (6, 6).
    const ImagePtr result = effect.ProcessImage(source);
    ASSERT_EQ(result->Width(), c.width) << c.multiplier;
    ASSERT_EQ(result->Height(), c.height) << c.multiplier;
    ExpectPlaced(result, c.left, c.top, c.x, c.y, c.w, c.h);
  }
}

TEST(MultiplierFilter, ScalesColourTruncatingAndClampingAfterEachPass) {
  const struct {
    float multiplier;
    uint32_t source, once, applied;
  } cases[] = {
      {0.96f, Argb(255, 200, 100, 50), Argb(255, 192, 96, 48), Argb(255, 184, 92, 46)},
      {2.0f, Argb(77, 100, 130, 0), Argb(77, 200, 255, 0), Argb(77, 255, 255, 0)},
      {0.99996f, Argb(255, 255, 1, 255), Argb(255, 254, 0, 254), Argb(255, 253, 0, 253)},
  };
  // Each pass multiplies and then truncates: 200 x 0.96 = 192, then 184.32 gives 184. At 2.0,
  // green 130 clamps to 255 in one pass and red reaches 255 on the second. Alpha is never changed.
  for (const auto& c : cases) {
    TMultiplierFilter effect;
    effect.multiplier = c.multiplier;
    const ImagePtr source = FlatImage(1, 1, c.source);
    EXPECT_EQ(PixelAt(effect.ProcessOnce(source), 0, 0), c.once) << c.multiplier;
    EXPECT_EQ(PixelAt(effect.ProcessImage(source), 0, 0), c.applied) << c.multiplier;
  }
}

TEST(BoldFilter, OnePassSpreadsToEdgeNeighboursTheApplySkipsThem) {
  TBoldFilter effect;
  const ImagePtr dot = DotImage(11, 11, 5, 5, kWhite);

  // One pass sets each pixel from its four edge neighbours but not from itself, so the dot at (5,
  // 5) moves to its neighbours and the centre goes dark.
  const ImagePtr once = effect.ProcessOnce(dot);
  EXPECT_EQ(PointsOf(once, kWhite), (PixelSet{{5, 4}, {6, 5}, {5, 6}, {4, 5}}));
  EXPECT_EQ(PixelsOtherThan(once->Lock(), 0), PointsOf(once, kWhite));

  // The second pass lights the centre, the diagonals and the points two steps away, while the
  // first ring goes dark because its own neighbours were all dark.
  const ImagePtr applied = effect.ProcessImage(dot);
  EXPECT_EQ(PointsOf(applied, kWhite),
            (PixelSet{{5, 5}, {4, 4}, {6, 4}, {6, 6}, {4, 6}, {5, 3}, {7, 5}, {5, 7}, {3, 5}}));
  EXPECT_EQ(PixelsOtherThan(applied->Lock(), 0), PointsOf(applied, kWhite));
}

TEST(BoldFilter, TakesTheChannelWiseMaximumOfTheNeighbours) {
  TBoldFilter effect;
  const ImagePtr source = ImageOf(3, 1, [](int x, int) {
    return x == 0 ? Argb(100, 255, 0, 7) : (x == 2 ? Argb(200, 0, 255, 3) : kWhite);
  });
  const ImagePtr once = effect.ProcessOnce(source);
  // Pixel 1 takes alpha 200 and blue 7 from different neighbours, so the maximum is taken per
  // channel; pixel 0 has only pixel 1 as a neighbour.
  EXPECT_EQ(PixelAt(once, 1, 0), Argb(200, 255, 255, 7));
  EXPECT_EQ(PixelAt(once, 0, 0), kWhite);
  EXPECT_EQ(PixelAt(effect.ProcessImage(FlatImage(1, 1, kWhite)), 0, 0), 0u);  // a lone pixel has no neighbours
}

TEST(OutlineFilter, OnePassRingsThePictureWithFadingAlpha) {
  TOutlineFilter effect;
  // The default black outline gets alpha 255 x 0.25, truncated to 63, on the edge neighbours and
  // 63 x 0.75, truncated to 47, on the corners, with the white dot kept on top.
  const ImagePtr once = effect.ProcessOnce(DotImage(5, 5, 2, 2, kWhite));
  EXPECT_EQ(PointsOf(once, kWhite), (PixelSet{{2, 2}}));
  EXPECT_EQ(PointsOf(once, Argb(63, 0, 0, 0)), (PixelSet{{2, 1}, {3, 2}, {2, 3}, {1, 2}}));  // 255 x 0.25
  EXPECT_EQ(PointsOf(once, Argb(47, 0, 0, 0)), (PixelSet{{1, 1}, {3, 1}, {3, 3}, {1, 3}}));  // x 0.75
  EXPECT_EQ(PixelsOtherThan(once->Lock(), 0).size(), 9u);
}

TEST(OutlineFilter, ShiftedOutlineLayerStaysUnderThePicture) {
  TOutlineFilter effect;
  effect.rcolor = 255;
  effect.xoff = 1;
  // xoff 1 shifts the red ring one step right. Its ring point that lands on (2, 2) is hidden under
  // the picture, and (2, 1), an edge point before the shift, now holds a shifted corner.
  const ImagePtr once = effect.ProcessOnce(DotImage(5, 5, 2, 2, kWhite));
  EXPECT_EQ(PointsOf(once, kWhite), (PixelSet{{2, 2}}));
  EXPECT_EQ(PointsOf(once, Argb(63, 255, 0, 0)), (PixelSet{{3, 1}, {4, 2}, {3, 3}}));
  EXPECT_EQ(PointsOf(once, Argb(47, 255, 0, 0)), (PixelSet{{2, 1}, {4, 1}, {4, 3}, {2, 3}}));
}

// One pass of the named kernel on a 3 x 3 opaque grey 90 picture; the centre and a corner.
std::pair<uint32_t, uint32_t> ConvolveFlatGrey(const std::string& kernel) {
  TConvolutionFilter effect;
  // Set is expected to accept every kernel name this test passes.
  EXPECT_TRUE(effect.Set(kernel));
  const ImagePtr once = effect.ProcessOnce(FlatImage(3, 3, Argb(255, 90, 90, 90)));
  return {PixelAt(once, 1, 1), PixelAt(once, 0, 0)};
}

TEST(ConvolutionFilter, FlatGreyInteriorUnderEachKernel) {
  const struct {
    const char* kernel;
    uint32_t centre;
  } cases[] = {
      {"Blur", Argb(255, 90, 90, 90)},      {"Sharpen", Argb(255, 90, 90, 90)}, {"Sharpness", Argb(255, 90, 90, 90)},
      {"BoxBlur", Argb(255, 89, 89, 89)},  // 89.91 / 0.999 falls just short of 90
      {"EdgeDetect", 0},                    {"Emboss", Argb(255, 90, 90, 90)},  {"Emboss2", Argb(255, 90, 90, 90)},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvolveFlatGrey(c.kernel).first, c.centre) << c.kernel;
  // Samples outside the image count as empty: the corner keeps 4 of its 9 samples, so alpha 255 x
  // 4/9 truncates to 113 and colour 90 x 4/9 gives 40.
  EXPECT_EQ(ConvolveFlatGrey("Blur").second, Argb(113, 40, 40, 40));  // four of nine samples inside
}

TEST(ConvolutionFilter, WeightIndexRunsRowByRowFromTheTopLeft) {
  const ImagePtr source = ImageOf(3, 3, PlacePixel);
  for (int i = 0; i < 9; ++i) {
    TConvolutionFilter effect;
    std::array<float, 9> weights{};
    weights[i] = 1;
    // Only weight i is 1, so the centre output copies one source pixel, showing that index i reads
    // column i % 3 of row i / 3; for example, i = 5 reads (2, 1).
    effect.kernal = TKernal::Create(weights, 0);
    EXPECT_EQ(PixelAt(effect.ProcessOnce(source), 1, 1), PlacePixel(i % 3, i / 3)) << i;
  }
}

TEST(ConvolutionFilter, ApplyConvolvesTwice) {
  TConvolutionFilter effect;
  // ProcessImage runs the default Blur twice; at the centre, the second pass gives alpha (255 + 4
  // x 170 + 4 x 113) / 9 = 1387 / 9, truncated to 154, and colour 490 / 9, truncated to 54.
  const ImagePtr applied = effect.ProcessImage(FlatImage(3, 3, Argb(255, 90, 90, 90)));
  // Centre: the blurred picture's 90 centre, four 60 edges and four 40 corners.
  EXPECT_EQ(PixelAt(applied, 1, 1), Argb(154, 54, 54, 54));
}

}  // namespace
}  // namespace tessarin
