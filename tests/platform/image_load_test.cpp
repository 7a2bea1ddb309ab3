#include <gtest/gtest.h>

#include <sstream>

#include "image_fixtures.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

using fixtures::kAlphaSample;

TEST(LoadImageTest, TheBytesNotTheFileNameChooseTheCodec) {
  const TempDir folder;
  fixtures::PngLayout png;
  png.width = 3;
  png.height = 2;
  png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  png.rows = fixtures::SampleBytes(kAlphaSample, true);
  const std::vector<uint8_t> grey(8 * 8, 77);
  const struct {
    std::string path;
    int width;
    uint32_t firstPixel;
  } cases[] = {
      {folder.Write("png.jpg", fixtures::EncodePng(png)), 3, kAlphaSample[0]},
      {folder.Write("jpeg.bmp", fixtures::EncodeJpeg(8, 8, 1, grey)), 8, 0xFF4D4D4D},
      {folder.Write("bmp.png", fixtures::EncodeBmp(3, 2, 32, kAlphaSample)), 3, kAlphaSample[0]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const ImagePtr image = LoadImage(c.path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), c.width);
    EXPECT_EQ(image->Lock().ReadPixel(0, 0), c.firstPixel);
  }
}

TEST(LoadImageTest, WhatIsNoPictureGivesNull) {
  const TempDir folder;
  for (const std::string& path : {folder.File("missing.png"), folder.Write("empty.png", ""),
                                  folder.Write("text.png", "not a picture at all"), folder.File("")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(LoadImage(path), nullptr);
  }
  std::istringstream empty;
  EXPECT_EQ(LoadImage(empty), nullptr);
  std::istringstream alsoEmpty;
  EXPECT_EQ(ReadPngImage(alsoEmpty), nullptr);
  std::istringstream jpeg(fixtures::EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 77)));
  EXPECT_EQ(ReadPngImage(jpeg), nullptr);
}

}  // namespace
}  // namespace tessarin
