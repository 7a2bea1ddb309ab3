/*
 * Checks the PNG reader and writer against each other and against files built by the EncodePng
 * fixture. The load cases encode one 3 x 2 picture in every PNG colour type and in several bit
 * depths, with and without interlacing or tRNS. They expect ReadPngImage and LoadImage to give
 * RGBA8888 pixels, in their masked form where the layout has no alpha. The round-trip tests write
 * each pixmap format with WritePng, read it back, and check that reading stops right after IEND so
 * later bytes stay in the stream. The write tests cover level clamping, file paths and streams
 * that fail partway.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <streambuf>
#include <vector>

#include "image_fixtures.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

using fixtures::AllPixels;
using fixtures::EncodePng;
using fixtures::kAlphaSample;
using fixtures::kOpaqueSample;
using fixtures::kOpaqueSampleMasked;
using fixtures::PngLayout;
using fixtures::Samples16;
using fixtures::SampleBytes;

// Everything left in the stream, so a test can see that the reader took exactly one PNG and
// nothing after it.
std::string Rest(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

// Every 8-bit sample v as the 16-bit sample v * 256 + low: reducing to 8 bits must give v back.
std::vector<uint8_t> Widen(const std::vector<uint8_t>& samples, uint8_t low) {
  // For example, 10 with low 0xAB becomes 0x0AAB. With low 0xFF a rounding reduction of 0x0AFF
  // would give 11, so the grey16 case expects the reader to keep the high byte.
  std::vector<uint16_t> wide;
  for (uint8_t v : samples) wide.push_back(static_cast<uint16_t>(v * 256 + low));
  return Samples16(wide);
}

// Raw rows of the fixture pictures; the second argument of SampleBytes matches the rows to the RGB
// or the RGBA colour type used with them below.
const std::vector<uint8_t> kRgb = SampleBytes(kOpaqueSample, false);
const std::vector<uint8_t> kRgba = SampleBytes(kAlphaSample, true);
// The colours of kOpaqueSample, so that indices 0 1 2 / 1 1 3 make the same picture.
const std::vector<png_color> kPalette = {{10, 20, 30}, {0, 0, 0}, {200, 100, 50}, {1, 2, 3}};
// One grey byte per pixel of the 3 x 2 picture. The zeros are the pure black pixels, which come
// back with alpha 0 in kGreyMasked, while the other pixels keep alpha 0xFF.
const std::vector<uint8_t> kGrey = {10, 0, 200, 0, 0, 1};
const std::vector<uint32_t> kGreyMasked = {0xFF0A0A0A, 0x00464646, 0xFFC8C8C8, 0x000A0A0A, 0x00464646, 0xFF010101};

// A trace name, the file to encode and the ARGB pixels the reader should give, in row order.
struct LoadCase {
  const char* name;
  PngLayout layout;
  std::vector<uint32_t> expected;
};

// Every case is 3 wide and 2 high; rows holds the packed sample bytes for the colour type and
// depth and goes to the fixture as is.
PngLayout Layout(int colourType, int bitDepth, std::vector<uint8_t> rows) {
  PngLayout layout;
  layout.width = 3;
  layout.height = 2;
  layout.colourType = colourType;
  layout.bitDepth = bitDepth;
  layout.rows = std::move(rows);
  return layout;
}

PngLayout Interlaced(PngLayout layout) {
  layout.interlaced = true;
  return layout;
}

// An empty alpha writes no tRNS, so the palette8 case expects the same masked pixels as rgb8.
PngLayout WithPalette(PngLayout layout, std::vector<uint8_t> alpha = {}) {
  layout.palette = kPalette;
  layout.paletteAlpha = std::move(alpha);
  return layout;
}

std::vector<LoadCase> LoadCases() {
  // palette4 packs two indices per byte: 0x01 0x20 is 0 1 2 plus a pad nibble, and 0x11 0x30 is 1
  // 1 3. grey1 reads 0xA0 as white black white and 0x20 as black black white, and only its black
  // pixels get alpha 0.
  return {
      {"rgb8", Layout(PNG_COLOR_TYPE_RGB, 8, kRgb), kOpaqueSampleMasked},
      {"rgb16", Layout(PNG_COLOR_TYPE_RGB, 16, Widen(kRgb, 0xAB)), kOpaqueSampleMasked},
      {"rgb8 interlaced", Interlaced(Layout(PNG_COLOR_TYPE_RGB, 8, kRgb)), kOpaqueSampleMasked},
      {"palette8", WithPalette(Layout(PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 1, 1, 3})), kOpaqueSampleMasked},
      {"palette4", WithPalette(Layout(PNG_COLOR_TYPE_PALETTE, 4, {0x01, 0x20, 0x11, 0x30})), kOpaqueSampleMasked},
      {"grey8", Layout(PNG_COLOR_TYPE_GRAY, 8, kGrey), kGreyMasked},
      {"grey16", Layout(PNG_COLOR_TYPE_GRAY, 16, Widen(kGrey, 0xFF)), kGreyMasked},
      {"grey1", Layout(PNG_COLOR_TYPE_GRAY, 1, {0xA0, 0x20}),
       {0xFFFFFFFF, 0x00FFFFFF, 0xFFFFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0xFFFFFFFF}},
      {"rgba8", Layout(PNG_COLOR_TYPE_RGB_ALPHA, 8, kRgba), kAlphaSample},
      {"rgba16", Layout(PNG_COLOR_TYPE_RGB_ALPHA, 16, Widen(kRgba, 0x7F)), kAlphaSample},
      {"rgba8 interlaced", Interlaced(Layout(PNG_COLOR_TYPE_RGB_ALPHA, 8, kRgba)), kAlphaSample},
      {"grey alpha8", Layout(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {10, 255, 0, 255, 200, 0, 0, 0, 1, 128, 255, 1}),
       {0xFF0A0A0A, 0xFF000000, 0x00C8C8C8, 0x00000000, 0x80010101, 0x01FFFFFF}},
      // tRNS shorter than the palette: entry 3 stays opaque.
      {"palette8 tRNS", WithPalette(Layout(PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 1, 2, 3}), {255, 255, 0}),
       {0xFF0A141E, 0xFF000000, 0x00C86432, 0xFF000000, 0x00C86432, 0xFF010203}},
  };
}

// Each case is read twice: with ReadPngImage from a stream followed by "NEXT", then with LoadImage
// from the bare file, and both must give the same pixels.
TEST(PngLoadTest, EveryColourTypeLoadsAsRgbaMaskedOnlyWithoutAlpha) {
  for (const LoadCase& c : LoadCases()) {
    SCOPED_TRACE(c.name);
    const std::string png = EncodePng(c.layout);
    std::istringstream followed(png + "NEXT");
    const ImagePtr read = ReadPngImage(followed);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Format(), PixelFormat::RGBA8888);
    EXPECT_EQ(read->Width(), 3);
    EXPECT_EQ(read->Height(), 2);
    EXPECT_EQ(AllPixels(read->Lock()), c.expected);
    EXPECT_EQ(Rest(followed), "NEXT");

    std::istringstream whole(png);
    const ImagePtr loaded = LoadImage(whole);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(AllPixels(loaded->Lock()), c.expected);
  }
}

// A 3 x 2 pixmap of the format, without pure black, so that reading it back masks nothing.
TPixmap Sample(PixelFormat format) {
  // Contains opaque, half transparent and fully transparent pixels, and none of them is pure
  // black.
  const uint32_t argb[] = {0xFF0A141E, 0x80C86432, 0x00102030, 0xFF010101, 0x7FFFFFFF, 0xC0405060};
  TPixmap pixmap(3, 2, format);
  // Pixels go in row order, with i % 3 as the column and i / 3 as the row. The tests compare with
  // what the pixmap then holds, not with argb, because formats with fewer channels keep only part
  // of each value.
  for (int i = 0; i < 6; ++i) pixmap.WritePixel(i % 3, i / 3, argb[i]);
  return pixmap;
}

TEST(PngRoundTripTest, EachFormatComesBackAndTheStreamStopsAfterIend) {
  const struct {
    PixelFormat format;
    char colourType;
  } cases[] = {
      {PixelFormat::Grey8, 0},    {PixelFormat::Alpha8, 6},   {PixelFormat::BGR888, 2},
      {PixelFormat::RGB888, 2},   {PixelFormat::BGRA8888, 6}, {PixelFormat::RGBA8888, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    const TPixmap pixmap = Sample(c.format);
    std::ostringstream out;
    ASSERT_TRUE(WritePng(pixmap, out, 5));
    const std::string png = out.str();
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The signature (8 bytes), the IHDR length and type (8) and the width and height (8) come
    // first, so byte 24 is the bit depth and byte 25 the colour type: 0 grey, 2 RGB, 6 RGBA.
    EXPECT_EQ(png[24], 8);  // bit depth
    EXPECT_EQ(png[25], c.colourType);
    // The file must end with an IEND chunk of length zero plus its CRC, 12 bytes in all.
    EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));

    std::istringstream in(png + "rest of the file");
    const ImagePtr image = ReadPngImage(in);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Format(), PixelFormat::RGBA8888);
    EXPECT_EQ(AllPixels(image->Lock()), AllPixels(pixmap));
    // The reader must leave the stream just past IEND, not read ahead into the bytes that follow.
    EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(png.size()));
    EXPECT_EQ(Rest(in), "rest of the file");
  }
}

// Rows that favour each of the five row filters (flat, noisy, left-to-right
// and top-to-bottom ramps, diagonals), in each encoded format and in widths
// down to one pixel, come back unchanged; encoding a pixmap in its own storage
// gives the same file as encoding a copy.
TEST(PngRoundTripTest, RowsOfEveryKindSurviveTheRowFilters) {
  // Rows cycle by y % 5 through the five kinds. The + 1 keeps every sample between 1 and 255, so
  // no pixel is pure black and nothing is masked on reading.
  const auto sample = [](int x, int y, int c) -> uint8_t {
    switch (y % 5) {
      case 0: return 77;
      case 1: return static_cast<uint8_t>(1 + (x * 7919 + y * 104729 + c * 31) % 255);
      case 2: return static_cast<uint8_t>(1 + (x * 9 + c) % 255);
      case 3: return static_cast<uint8_t>(1 + (y * 11 + c * 40) % 255);
      default: return static_cast<uint8_t>(1 + (x * 5 + y * 3 + c) % 255);
    }
  };
  for (PixelFormat format : {PixelFormat::Grey8, PixelFormat::RGB888, PixelFormat::RGBA8888}) {
    for (int width : {1, 2, 37}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(format)) + " width " + std::to_string(width));
      const int height = 23;
      TPixmap pixmap = TPixmap::WithSpareBytes(width, height, format, height);
      const int bpp = BytesPerPixel(format);
      for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width * bpp; ++i) pixmap.Row(y)[i] = sample(i / bpp, y, i % bpp);
      }
      // Taken before EncodePngSpending, which encodes in the pixmap's own storage, so the final
      // check compares with the pixels as they were written.
      const std::vector<uint32_t> expected = AllPixels(pixmap);
      std::ostringstream copied;
      // WritePng runs first, so the copied encoding is made before the in-place encoder uses the
      // pixmap.
      ASSERT_TRUE(WritePng(pixmap, copied, 5));
      const std::optional<TEncodedPng> inPlace = EncodePngSpending(pixmap, 5);
      ASSERT_TRUE(inPlace.has_value());
      std::ostringstream spent;
      ASSERT_TRUE(inPlace->WriteTo(spent));
      EXPECT_EQ(spent.str(), copied.str());
      std::istringstream in(copied.str());
      const ImagePtr image = ReadPngImage(in);
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(AllPixels(image->Lock()), expected);
    }
  }
}

// Two files in one stream, then two stray bytes. The second file is the 2 x 1 window from column
// 1, whose pixels 0x80C86432 and 0x00102030 lose their alpha in RGB888 and come back opaque. After
// both files a third read finds no PNG and gives null, leaving those stray bytes.
TEST(PngRoundTripTest, PicturesBackToBackAreReadOneAfterTheOther) {
  std::ostringstream out;
  ASSERT_TRUE(WritePng(Sample(PixelFormat::RGBA8888), out, 5));
  ASSERT_TRUE(WritePng(Sample(PixelFormat::RGB888).Window(1, 0, 2, 1), out, 9));
  out << "\x01\x02";
  std::istringstream in(out.str());
  const ImagePtr first = ReadPngImage(in);
  const ImagePtr second = ReadPngImage(in);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(AllPixels(first->Lock()), AllPixels(Sample(PixelFormat::RGBA8888)));
  EXPECT_EQ(AllPixels(second->Lock()), (std::vector<uint32_t>{0xFFC86432, 0xFF102030}));
  EXPECT_EQ(Rest(in), "\x01\x02");
  EXPECT_EQ(ReadPngImage(in), nullptr);
}

// One flat colour compresses very differently at levels 0 and 9, so the size check shows that the
// level reaches the encoder.
TEST(PngWriteTest, LevelsAreClampedToZeroToNine) {
  TPixmap pixmap(64, 64, PixelFormat::RGB888);
  pixmap.ClearPixels(0xFF336699);
  const auto encode = [&](int level) {
    std::ostringstream out;
    EXPECT_TRUE(WritePng(pixmap, out, level));
    return out.str();
  };
  EXPECT_EQ(encode(42), encode(9));
  EXPECT_EQ(encode(-3), encode(0));
  EXPECT_LT(encode(9).size(), encode(0).size());
}

// A file inside a folder that does not exist, and an empty path, must both make WritePng return
// false.
TEST(PngWriteTest, PathRoundTripAndAPathThatCannotBeCreated) {
  const TempDir folder;
  const std::string path = folder.File("texture.png");
  ASSERT_TRUE(WritePng(Sample(PixelFormat::BGRA8888), path, 5));
  const ImagePtr image = LoadImage(path);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(AllPixels(image->Lock()), AllPixels(Sample(PixelFormat::BGRA8888)));
  EXPECT_FALSE(WritePng(Sample(PixelFormat::RGBA8888), folder.File("missing/texture.png"), 5));
  EXPECT_FALSE(WritePng(Sample(PixelFormat::RGBA8888), std::string(), 5));
}

// A stream buffer that takes `limit` bytes and then refuses every write.
class LimitedBuffer : public std::streambuf {
 public:
  explicit LimitedBuffer(size_t limit) : limit_(limit) {}

 protected:
  // A flush (eof) counts as success; a character past the limit returns eof, which makes the
  // ostream set badbit.
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    if (written_ == limit_) return traits_type::eof();
    ++written_;
    return ch;
  }
  // Takes only what still fits; returning less than count is a failed write for the ostream.
  // written_ never passes limit_, so the subtraction cannot wrap.
  std::streamsize xsputn(const char* /*data*/, std::streamsize count) override {
    const auto taken = std::min(static_cast<size_t>(count), limit_ - written_);
    written_ += taken;
    return static_cast<std::streamsize>(taken);
  }

 private:
  size_t limit_;
  size_t written_ = 0;
};

// Limits of 0, 8 (the signature only), 33 (the signature plus the 25-byte IHDR chunk), size - 12
// (everything but IEND) and size - 1 each cut the file short. Each limit is tried once quietly and
// once with stream exceptions on, and WritePng must return false both times. A buffer of exactly
// size bytes succeeds, so the writer needs no room beyond the file itself.
TEST(PngWriteTest, AFailingStreamGivesFalseAndNeverThrows) {
  const TPixmap pixmap = Sample(PixelFormat::RGBA8888);
  std::ostringstream full;
  ASSERT_TRUE(WritePng(pixmap, full, 5));
  const size_t size = full.str().size();
  for (size_t limit : {size_t{0}, size_t{8}, size_t{33}, size - 12, size - 1}) {
    SCOPED_TRACE(limit);
    LimitedBuffer quiet(limit);
    std::ostream out(&quiet);
    EXPECT_FALSE(WritePng(pixmap, out, 5));
    LimitedBuffer throwing(limit);
    std::ostream strict(&throwing);
    strict.exceptions(std::ios::badbit | std::ios::failbit);
    EXPECT_FALSE(WritePng(pixmap, strict, 5));
  }
  LimitedBuffer roomy(size);
  std::ostream exact(&roomy);
  EXPECT_TRUE(WritePng(pixmap, exact, 5));
}

// An empty pixmap writes no bytes at all, and a stream already in a failed state is refused.
TEST(PngWriteTest, NothingToWriteOrABrokenStreamGivesFalse) {
  std::ostringstream out;
  EXPECT_FALSE(WritePng(TPixmap(), out, 5));
  EXPECT_EQ(out.str(), "");
  out.setstate(std::ios::failbit);
  EXPECT_FALSE(WritePng(Sample(PixelFormat::RGB888), out, 5));
}

}  // namespace
}  // namespace tessarin
