/*
 * Checks that a picture's bytes, not its file name, choose the codec, that anything that is not a
 * picture loads as null, and that each kind of failure reports its own reason text. Each case
 * writes a file into a temporary folder with the fixture builders. It then reads the file either
 * through LoadImage, which returns an image or null, or through ReadWholeFile and DecodeImage,
 * whose failable results carry the reason.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "image_fixtures.h"
#include "platform/file_system.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

using fixtures::kAlphaSample;

// The PNG file of kAlphaSample.
std::string AlphaSamplePng() {
  // Six pixels of r, g, b and a at 8 bits make 12 bytes a row, the stored layout of an 8-bit RGBA
  // PNG.
  fixtures::PngLayout png;
  png.width = 3;
  png.height = 2;
  png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  png.rows = fixtures::SampleBytes(kAlphaSample, true);
  return fixtures::EncodePng(png);
}

// Each file carries another codec's extension, so the expected width and first pixel only come out
// if the decoder is chosen by content.
TEST(LoadImageTest, TheBytesNotTheFileNameChooseTheCodec) {
  const TempDir folder;
  const std::vector<uint8_t> grey(8 * 8, 77);
  // The grey JPEG case expects 77, which is 0x4D, in every channel, and opaque.
  const struct {
    std::string path;
    int width;
    uint32_t firstPixel;
  } cases[] = {
      {folder.Write("png.jpg", AlphaSamplePng()), 3, kAlphaSample[0]},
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

// Streams are checked as well: an empty stream fails both readers, and ReadPngImage refuses a
// valid JPEG instead of decoding it.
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

// Why the file gives no picture, read and decoded as the sheet does; empty for a picture.
std::string Reason(const std::string& path) {
  // A failed read returns its reason before any decoding is tried, and a decoded picture carries
  // an empty reason.
  const TFailable<std::vector<uint8_t>> file = ReadWholeFile(path);
  if (!file) return file.Reason();
  return DecodeImage(*file).Reason();
}

TEST(LoadImageTest, WhatIsNoPictureSaysWhy) {
  const TempDir folder;
  const std::string png = AlphaSamplePng();
  std::string badCrc = png;
  badCrc[png.size() - 13] ^= 1;  // the last byte of the IDAT chunk's CRC, before the 12-byte IEND
  const std::string jpeg = fixtures::EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 77));
  const std::string bmp = fixtures::EncodeBmp(3, 2, 24, fixtures::kOpaqueSample);
  std::string twoBitBmp = bmp;
  // 28 is the 14-byte file header plus offset 14 of the info header, where the bit count is
  // stored.
  twoBitBmp[28] = 2;  // bits per pixel, in the info header
  const std::string folderPath = folder.NewFile("folder.png");
  // Making the new path a folder makes the read fail with the system's message.
  std::filesystem::create_directory(folderPath);
  // The raw data of hand-made PNGs is one filter byte a row plus its samples: 2 pixels of 3 bits
  // pack into 1 byte, and 20000 RGBA pixels take 80000.
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {folder.File("missing.png"), "No such file or directory"},
      {folderPath, "Is a directory"},
      {folder.Write("empty.png", ""), "empty file"},
      {folder.Write("text.png", "not a picture at all"), "not a PNG, JPEG or BMP file"},
      {folder.Write("cut.png", png.substr(0, png.size() - 5)), "truncated PNG data"},
      {folder.Write("crc.png", badCrc), "damaged PNG data: IDAT: CRC error"},
      {folder.Write("depth.png", fixtures::HandMadePng(2, 1, 3, PNG_COLOR_TYPE_GRAY, std::string(2, '\0'))),
       "unsupported bit depth 3"},
      {folder.Write("wide.png", fixtures::HandMadePng(20000, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, std::string(80001, '\0'))),
       "picture too large (20000 x 1; at most 16384 pixels a side)"},
      {folder.Write("cut.jpg", jpeg.substr(0, jpeg.size() - 2)), "truncated JPEG data"},
      {folder.Write("cut.bmp", bmp.substr(0, bmp.size() - 1)), "truncated BMP data"},
      {folder.Write("depth.bmp", twoBitBmp), "unsupported bit depth 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Reason(c.path), c.reason) << c.path;
  EXPECT_EQ(Reason(folder.Write("good.png", png)), "");
}

}  // namespace
}  // namespace tessarin
