#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>
#include <string>

#include "image_fixtures.h"
#include "platform/image_io.h"
#include "platform/png_encode_bands.h"

namespace tessarin {
namespace {

using fixtures::AllPixels;

// Rows that favour each of the five row filters, never pure black (which the reader would mask).
TPixmap Picture(int width, int height, PixelFormat format) {
  TPixmap pixmap(width, height, format);
  const int bpp = BytesPerPixel(format);
  for (int y = 0; y < height; ++y) {
    for (int i = 0; i < width * bpp; ++i) {
      const int x = i / bpp, c = i % bpp;
      const int kinds[] = {77, (x * 7919 + y * 104729 + c * 31) % 255, (x * 9 + c) % 255, (y * 11 + c * 40) % 255,
                           (x * 5 + y * 3 + c) % 255};
      pixmap.Row(y)[i] = static_cast<uint8_t>(1 + kinds[(y / 3) % 5]);
    }
  }
  return pixmap;
}

std::string Encoded(const TPixmap& pixmap, int level, TPngBandMemory* memory = nullptr) {
  const std::optional<TEncodedPng> png = EncodePngInBands(pixmap, level, memory);
  std::ostringstream out;
  EXPECT_TRUE(png && png->WriteTo(out));
  return out.str();
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The IDAT chunks' data joined: the PNG's zlib stream.
std::string ZlibStream(const std::string& png) {
  std::string stream;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = BigEndian(png, at);
    if (png.compare(at + 4, 4, "IDAT") == 0) stream += png.substr(at + 8, length);
    at += 12 + length;
  }
  return stream;
}

// The size of what the stream inflates to, or -1 unless it is exactly one
// whole zlib stream whose Adler-32 checks out.
long long InflatedSize(const std::string& zlibStream) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return -1;
  std::string out(1 << 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zlibStream.data()));
  z.avail_in = static_cast<uInt>(zlibStream.size());
  long long total = 0;
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    result = inflate(&z, Z_NO_FLUSH);
    total += static_cast<long long>(out.size() - z.avail_out);
  }
  const bool whole = result == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return whole ? total : -1;
}

// Pictures of one band and of several (bands hold about a megabyte of rows),
// in every format the encoder writes and one it converts: libpng reads the
// same pixels back, and the bands form one zlib stream of every filtered row.
TEST(PngBandsTest, BandsJoinIntoOneStreamThatHoldsEveryPixel) {
  const struct {
    PixelFormat format;
    int width, height, bytesPerPixel;
  } cases[] = {
      {PixelFormat::Grey8, 1, 40, 1},           {PixelFormat::RGBA8888, 37, 23, 4},
      {PixelFormat::RGBA8888, 1100, 700, 4},    {PixelFormat::RGB888, 5000, 300, 3},
      {PixelFormat::BGRA8888, 700, 900, 4},     {PixelFormat::Grey8, 3000, 1000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const TPixmap pixmap = Picture(c.width, c.height, c.format);
    const std::string png = Encoded(pixmap, 5);
    std::istringstream in(png);
    const ImagePtr image = ReadPngImage(in);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(AllPixels(image->Lock()), AllPixels(pixmap));
    EXPECT_EQ(InflatedSize(ZlibStream(png)), static_cast<long long>(c.height) * (c.width * c.bytesPerPixel + 1));
  }
}

TEST(PngBandsTest, LevelsAreClampedAndHigherOnesCompressMore) {
  const TPixmap pixmap = Picture(900, 1200, PixelFormat::RGBA8888);
  EXPECT_EQ(Encoded(pixmap, -4), Encoded(pixmap, 0));
  EXPECT_EQ(Encoded(pixmap, 42), Encoded(pixmap, 9));
  EXPECT_LT(Encoded(pixmap, 9).size(), Encoded(pixmap, 5).size());
  EXPECT_LT(Encoded(pixmap, 5).size(), Encoded(pixmap, 0).size());
  EXPECT_FALSE(EncodePngInBands(TPixmap(), 5).has_value());
}

// Encoding again with what the last encoding left gives the very bytes of an
// encoding from nothing: after a change in one band, after a change in the
// last row of a band (which the next band's filters read), after nothing
// changed, and after the size, format or level changed.
TEST(PngBandsTest, EncodingAgainWithMemoryGivesTheSameBytesAsFromNothing) {
  TPngBandMemory memory;
  TPixmap pixmap = Picture(1000, 900, PixelFormat::RGBA8888);  // about 262 rows a band
  const auto encodeBoth = [&memory](const TPixmap& picture, int level) {
    EXPECT_EQ(Encoded(picture, level, &memory), Encoded(picture, level));
  };
  encodeBoth(pixmap, 5);
  ASSERT_GT(memory.bands.size(), 2u);
  const uint8_t* firstBand = memory.bands[0].deflated.piece.bytes.get();
  const uint8_t* secondBand = memory.bands[1].deflated.piece.bytes.get();
  pixmap.Row(400)[17] ^= 0x55;
  encodeBoth(pixmap, 5);
  EXPECT_EQ(memory.bands[0].deflated.piece.bytes.get(), firstBand);  // kept, not deflated again
  EXPECT_NE(memory.bands[1].deflated.piece.bytes.get(), secondBand);
  const int lastRowOfFirstBand = static_cast<int>(memory.bands[0].rows.size() / (1000 * 4)) - 1;
  pixmap.Row(lastRowOfFirstBand)[3] ^= 0x55;
  encodeBoth(pixmap, 5);
  encodeBoth(pixmap, 5);
  encodeBoth(pixmap, 9);
  encodeBoth(Picture(1000, 901, PixelFormat::RGBA8888), 9);
  encodeBoth(Picture(1000, 901, PixelFormat::RGB888), 9);
}

}  // namespace
}  // namespace tessarin
