/*
 * Tests how TEffect drives a filter over an image. ProcessImage runs two passes, calling Filter
 * for each pixel and PostFilter after each pass, and the second pass reads the first pass's
 * result; ProcessOnce runs a single pass. CountingEffect records every call and adds one to red,
 * so the number of passes shows in the pixels.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "effect_images.h"
#include "effects/filter.h"

namespace tessarin {
namespace {

// Copies every pixel with red one higher, and records the calls it gets.
class CountingEffect final : public TEffect<CountingEffect> {
 public:
  static constexpr std::string_view CLASSNAME = "CountingEffect";

  std::string Description() const override { return "counts"; }
  void Filter(int x, int y) override {
    calls.emplace_back(x, y);
    const uint32_t pixel = SafeReadPixel(currentpm, x, y);
    // Adding 0x00010000 raises the red byte by one.
    SafeWritePixel(newpm, x, y, pixel + 0x00010000u);
  }
  void PostFilter() override { passSizes.emplace_back(w, h); }

  std::vector<std::pair<int, int>> calls;
  std::vector<std::pair<int, int>> passSizes;
};

TEST(ProcessImage, RunsTwoPassesColumnByColumnEachOnTheLastResult) {
  CountingEffect effect;
  const ImagePtr source = ImageOf(3, 2, PlacePixel);
  const ImagePtr result = effect.ProcessImage(source);

  // Each pass visits the pixels column by column: x is the outer loop and y the inner.
  const std::vector<std::pair<int, int>> onePass = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
  std::vector<std::pair<int, int>> twoPasses = onePass;
  twoPasses.insert(twoPasses.end(), onePass.begin(), onePass.end());
  EXPECT_EQ(effect.calls, twoPasses);
  EXPECT_EQ(effect.passSizes, (std::vector<std::pair<int, int>>{{3, 2}, {3, 2}}));

  // The result is a new image, and the effect keeps it in img.
  ASSERT_NE(result, source);
  EXPECT_EQ(effect.img, result);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // The two passes add two to red, which the expectation writes as the place pixel two columns
      // on.
      EXPECT_EQ(PixelAt(result, x, y), PlacePixel(x + 2, y));
      EXPECT_EQ(PixelAt(source, x, y), PlacePixel(x, y));  // the undo copy keeps its pixels
    }
  }
}

TEST(ProcessImage, OnePassIsHalfAnApply) {
  CountingEffect effect;
  const ImagePtr result = effect.ProcessOnce(ImageOf(2, 2, PlacePixel));
  EXPECT_EQ(effect.calls.size(), 4u);
  EXPECT_EQ(PixelAt(result, 1, 1), PlacePixel(2, 1));
}

TEST(ProcessImage, KeepsThePixelFormatOfTheSource) {
  CountingEffect effect;
  TPixmap bgr(2, 1, PixelFormat::BGR888);
  bgr.WritePixel(1, 0, Argb(255, 10, 20, 30));
  const ImagePtr result = effect.ProcessImage(TImage::FromPixmap(bgr));
  EXPECT_EQ(result->Format(), PixelFormat::BGR888);
  // Red 10 becomes 12 after two passes while the stored format stays BGR888.
  EXPECT_EQ(PixelAt(result, 1, 0), Argb(255, 12, 20, 30));
}

TEST(ProcessImage, AbsentImageGivesAbsentAndResetsTheChannels) {
  CountingEffect effect;
  effect.r = effect.g = effect.b = effect.a = 5;
  // A null image returns null without calling Filter and sets the channel fields back to zero.
  EXPECT_EQ(effect.ProcessImage(nullptr), nullptr);
  EXPECT_TRUE(effect.calls.empty());
  EXPECT_EQ(effect.r + effect.g + effect.b + effect.a, 0);
}

}  // namespace
}  // namespace tessarin
