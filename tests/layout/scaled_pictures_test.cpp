// Resampling that could take more memory or time than the picture is worth:
// too large a result is refused with a notice before anything is resampled,
// one no page holds is left out unresampled, and a steep reduction stays cheap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/atlas_layout.h"
#include "layout/prepared_picture.h"

namespace tessarin {
namespace {

class RecordedNotices final : public Notices {
 public:
  std::vector<std::string> texts;
  void Notice(const std::string& text, bool) override { texts.push_back(text); }
  bool Ask(const std::string&) override { return false; }
};

TEST(ScaledPictures, PicturesTooLargeOnceResampledAreLeftOutBeforeResampling) {
  struct Case {
    const char* name;
    int w, h;
    double scale;
    bool trim;
    bool placed;
    std::string notice;  // empty: none
  };
  const std::string tooLarge = "Not packed, as resampled they would be more than 16384 pixels wide or high: picture";
  const std::vector<Case> cases = {
      {"wider than any picture may be", 5000, 3, 4.0, false, false, tooLarge},
      {"wider than any picture, trimmed", 5000, 3, 4.0, true, false, tooLarge},
      {"wider than the page", 100, 3, 2.0, false, false, ""},
      {"fits the page", 100, 3, 0.5, false, true, ""},
      {"shrunk to one pixel", 3000, 3000, 1e-300, false, true, ""},
      {"shrunk steeply but not to one pixel", 3000, 40, 0.01, true, true, ""},
  };
  for (const auto& c : cases) {
    RecordedNotices notices;
    TSheet sheet(notices, 0);
    TPixmap pixels(c.w, c.h, PixelFormat::RGBA8888);
    for (int x = 0; x < c.w; ++x) pixels.WritePixel(x, c.h / 2, Argb(255, 200, 100, 50));
    const RectPtr entry = sheet.CreateFromImage(TImage::FromPixmap(std::move(pixels)), "picture", 0);
    TAtlasOptions options;
    options.size = {64, 64};
    options.scale = c.scale;
    options.trim = c.trim;
    const auto layout = LayOut(sheet, options);
    ASSERT_TRUE(layout) << c.name;
    EXPECT_EQ(layout->Find(*entry) != nullptr, c.placed) << c.name;
    EXPECT_EQ(notices.texts, c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice})
        << c.name;
    if (c.placed) {
      EXPECT_EQ(layout->Find(*entry)->sourceW, ScaledSide(c.w, c.scale)) << c.name;
      EXPECT_EQ(layout->pages[0].pictures.size(), 1u) << c.name;
    }
  }
}

// Shrunk steeply, a picture keeps its colour and alpha as the filter weighs
// them: transparent pixels darken nothing, and light is averaged as light.
TEST(ScaledPictures, AStepReductionKeepsColourAndAlphaAsTheFilterWeighsThem) {
  const struct {
    const char* name;
    uint32_t even, odd;  // the colours of the columns, alternating
    uint32_t expected;
  } cases[] = {
      {"one half-transparent colour", Argb(128, 200, 100, 50), Argb(128, 200, 100, 50), Argb(128, 200, 100, 50)},
      {"white beside transparent black", Argb(255, 255, 255, 255), Argb(0, 0, 0, 0), Argb(128, 255, 255, 255)},
      {"white beside black", Argb(255, 255, 255, 255), Argb(255, 0, 0, 0), Argb(255, 188, 188, 188)},
  };
  for (const auto& c : cases) {
    RecordedNotices notices;
    TSheet sheet(notices, 0);
    TPixmap pixels(640, 64, PixelFormat::RGBA8888);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 640; ++x) pixels.WritePixel(x, y, x % 2 ? c.odd : c.even);
    }
    const RectPtr entry = sheet.CreateFromImage(TImage::FromPixmap(std::move(pixels)), "picture", 0);
    const TPreparedPicture prepared = PreparePicture(*entry, 1.0 / 32, TTrimRule{});
    ASSERT_EQ(prepared.pixels.Width(), 20) << c.name;
    for (const int shift : {24, 16, 8, 0}) {
      const int got = (prepared.pixels.ReadPixel(10, 1) >> shift) & 0xFF, want = (c.expected >> shift) & 0xFF;
      EXPECT_NEAR(got, want, 1) << c.name << ", byte at bit " << shift;
    }
  }
}

}  // namespace
}  // namespace tessarin
