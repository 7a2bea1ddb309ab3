/*
 * Checks MaskBlack, which returns a new RGBA8888 pixmap. In it, each black pixel becomes
 * transparent, taking the truncated mean colour of the non-black pixels among its eight neighbours
 * in the source. Every other pixel becomes opaque. A pixel counts as black by its colour, whatever
 * its alpha.
 */
#include <gtest/gtest.h>

#include <vector>

#include "image_fixtures.h"

#include "platform/image_io.h"

namespace tessarin {
namespace {

using fixtures::AllPixels;
using fixtures::PixmapOf;

constexpr uint32_t K = 0xFF000000;  // opaque pure black

TEST(MaskBlackTest, BlackTakesTheTruncatedMeanOfItsNonBlackNeighbours) {
  // The RGB888 source still yields an RGBA8888 result.
  const TPixmap masked = MaskBlack(PixmapOf(3, 2, PixelFormat::RGB888, fixtures::kOpaqueSample));
  EXPECT_EQ(masked.Format(), PixelFormat::RGBA8888);
  EXPECT_EQ(AllPixels(masked), fixtures::kOpaqueSampleMasked);
}

// Corner (3, 0) sees only black and becomes 0; edge (3, 1) sees only c diagonally and takes its
// colour, transparent.
TEST(MaskBlackTest, CornersEdgesAndAllBlackSurroundings) {
  const uint32_t w = 0xFF5A3C1E, c = 0xFF030609;
  const TPixmap masked = MaskBlack(PixmapOf(4, 3, PixelFormat::RGBA8888,
                                              {K, w, K, K,  //
                                               K, K, K, K,  //
                                               K, K, K, c}));
  // (2, 1) sees (90,60,30) and (3,6,9): (93,66,39) / 2 = (46,33,19).
  EXPECT_EQ(AllPixels(masked), (std::vector<uint32_t>{0x005A3C1E, w, 0x005A3C1E, 0,               //
                                                   0x005A3C1E, 0x005A3C1E, 0x002E2113, 0x00030609,  //
                                                   0, 0, 0x00030609, c}));
}

TEST(MaskBlackTest, ColoursGivenToBlackPixelsDoNotSpreadFurther) {
  // (2, 0) has only black neighbours in the source, even though (1, 0) gets a colour.
  const TPixmap masked = MaskBlack(PixmapOf(5, 1, PixelFormat::BGR888, {0xFF402010, K, K, K, 0xFF000001}));
  // (3, 0) sees only 0xFF000001 among non-black pixels and becomes 0x00000001.
  EXPECT_EQ(AllPixels(masked), (std::vector<uint32_t>{0xFF402010, 0x00402010, 0, 0x00000001, 0xFF000001}));
}

TEST(MaskBlackTest, EveryOtherPixelBecomesOpaqueWhateverItsAlpha) {
  // 0x7F000000 is masked despite its alpha: (0x11 + 0x00, 0x22 + 0x01, 0x33 + 0x00) / 2 truncates
  // to (0x08, 0x11, 0x19).
  const TPixmap masked = MaskBlack(PixmapOf(3, 1, PixelFormat::RGBA8888, {0x00112233, 0x7F000000, 0x01000100}));
  EXPECT_EQ(AllPixels(masked), (std::vector<uint32_t>{0xFF112233, 0x00081119, 0xFF000100}));
}

TEST(MaskBlackTest, GreyPicturesAndSinglePixels) {
  EXPECT_EQ(AllPixels(MaskBlack(PixmapOf(2, 1, PixelFormat::Grey8, {0xFF090909, K}))),
            (std::vector<uint32_t>{0xFF090909, 0x00090909}));
  // A lone black pixel has no neighbours, so it becomes 0.
  EXPECT_EQ(AllPixels(MaskBlack(PixmapOf(1, 1, PixelFormat::RGB888, {K}))), std::vector<uint32_t>{0});
  EXPECT_EQ(AllPixels(MaskBlack(PixmapOf(1, 1, PixelFormat::RGB888, {0xFFFFFFFF}))),
            std::vector<uint32_t>{0xFFFFFFFF});
  EXPECT_TRUE(MaskBlack(TPixmap()).Empty());
}

TEST(MaskBlackTest, LeavesItsInputAlone) {
  const TPixmap source = PixmapOf(2, 1, PixelFormat::RGBA8888, {0xFF0A0B0C, K});
  // Only the returned pixmap holds the result, and it is discarded here.
  MaskBlack(source);
  EXPECT_EQ(AllPixels(source), (std::vector<uint32_t>{0xFF0A0B0C, K}));
}

}  // namespace
}  // namespace tessarin
