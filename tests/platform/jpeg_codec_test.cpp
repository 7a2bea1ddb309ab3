#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "image_fixtures.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

using fixtures::DecodeJpegReference;
using fixtures::EncodeJpeg;

struct JpegKind {
  const char* name;
  int components;
  bool progressive;
};

const JpegKind kKinds[] = {{"colour", 3, false}, {"grey", 1, false}, {"progressive colour", 3, true}};

// width x height pixels of `components` bytes, each from colour(x, y) as (r, g, b).
template <typename Colour>
std::vector<uint8_t> Paint(int width, int height, int components, Colour colour) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t rgb = colour(x, y);
      if (components == 1) {
        pixels.push_back(static_cast<uint8_t>(GreenOf(rgb)));
      } else {
        pixels.insert(pixels.end(), {static_cast<uint8_t>(RedOf(rgb)), static_cast<uint8_t>(GreenOf(rgb)),
                                     static_cast<uint8_t>(BlueOf(rgb))});
      }
    }
  }
  return pixels;
}

ImagePtr LoadBytes(const std::string& bytes) {
  std::istringstream in(bytes);
  return LoadImage(in);
}

TEST(JpegLoadTest, PixelsAreWhatLibjpegDecodes) {
  // A gradient without black: nothing is masked, every pixel is opaque.
  for (const JpegKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const int width = 24, height = 16;
    const std::string jpeg = EncodeJpeg(width, height, kind.components, Paint(width, height, kind.components, [](int x, int y) {
      return Argb(0, 40 + 8 * x, 60 + 9 * y, 200 - 3 * x - 2 * y);
    }));
    const std::vector<uint8_t> reference = DecodeJpegReference(jpeg);
    const ImagePtr image = LoadBytes(jpeg);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Width(), width);
    ASSERT_EQ(image->Height(), height);
    EXPECT_EQ(image->Format(), PixelFormat::RGBA8888);
    std::vector<uint32_t> expected;
    for (size_t i = 0; i < reference.size(); i += 3) expected.push_back(Argb(255, reference[i], reference[i + 1], reference[i + 2]));
    EXPECT_EQ(fixtures::AllPixels(image->Lock()), expected);
  }
}

TEST(JpegLoadTest, BlackPixelsAreMaskedWithTheirNeighboursColour) {
  // A black 8 x 8 block beside a flat coloured one: both decode flat at quality 100.
  const uint32_t colour = Argb(0, 200, 120, 40);
  for (const JpegKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::string jpeg = EncodeJpeg(16, 8, kind.components, Paint(16, 8, kind.components, [&](int x, int) {
      return x < 8 ? 0u : colour;
    }));
    const std::vector<uint8_t> reference = DecodeJpegReference(jpeg);
    const uint32_t decoded = Argb(0, reference[24], reference[25], reference[26]);  // pixel (8, 0)
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        const size_t at = static_cast<size_t>(y * 16 + x) * 3;
        ASSERT_EQ(Argb(0, reference[at], reference[at + 1], reference[at + 2]), x < 8 ? 0u : decoded);
      }
    }
    if (kind.components == 3) {
      EXPECT_LE(std::abs(static_cast<int>(RedOf(decoded)) - 200), 2);
      EXPECT_LE(std::abs(static_cast<int>(BlueOf(decoded)) - 40), 2);
    }
    EXPECT_LE(std::abs(static_cast<int>(GreenOf(decoded)) - 120), 2);

    const ImagePtr image = LoadBytes(jpeg);
    ASSERT_NE(image, nullptr);
    const TPixmap& pixels = image->Lock();
    for (int y = 0; y < 8; ++y) {
      SCOPED_TRACE(y);
      EXPECT_EQ(pixels.ReadPixel(0, y), 0u);  // all neighbours black
      EXPECT_EQ(pixels.ReadPixel(6, y), 0u);
      EXPECT_EQ(pixels.ReadPixel(7, y), decoded);  // transparent, the mean of its flat coloured neighbours
      EXPECT_EQ(pixels.ReadPixel(8, y), decoded | 0xFF000000);
      EXPECT_EQ(pixels.ReadPixel(15, y), decoded | 0xFF000000);
    }
  }
}

// Every scan is a pass over the whole picture, so a small file must not bring
// hundreds of them: the scans a file may have grow with its bytes.
TEST(JpegLoadTest, ScansBeyondWhatTheFileSizePaysForFailTheLoad) {
  struct Case {
    int side;
    int passes;
    bool loads;
  };
  for (const Case& c : {Case{64, 2, true}, Case{1024, 11, false}}) {
    const std::vector<uint8_t> grey(size_t(c.side) * c.side, 128);
    const std::string jpeg = fixtures::EncodeManyScanJpeg(c.side, c.side, grey, c.passes, true);
    EXPECT_EQ(LoadBytes(jpeg) != nullptr, c.loads) << c.side << " px, " << 64 * c.passes << " scans, " << jpeg.size()
                                                   << " bytes";
  }
}

}  // namespace
}  // namespace tessarin
