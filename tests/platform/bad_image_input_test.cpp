/*
 * Feeds damaged and hand-edited image files to LoadImage and, for PNGs, also to ReadPngImage. Each
 * load must either give null or give a small RGBA picture. Valid samples from each codec are cut
 * short, have bits flipped or get random bytes overwritten. Headers are then rewritten to claim
 * sizes that are out of range or beyond the data, and the process's peak memory shows that these
 * sizes were never allocated.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <random>
#include <sstream>
#include <stdexcept>

#include "image_fixtures.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

using fixtures::EncodeBmp;
using fixtures::EncodeJpeg;
using fixtures::EncodePng;
using fixtures::HandMadePng;
using fixtures::kAlphaSample;
using fixtures::kOpaqueSample;

// LoadImage picks the codec itself, while ReadPngBytes goes straight to the PNG reader, so PNG
// damage is checked on both paths.
ImagePtr LoadBytes(const std::string& bytes) {
  std::istringstream in(bytes);
  return LoadImage(in);
}

ImagePtr ReadPngBytes(const std::string& bytes) {
  std::istringstream in(bytes);
  return ReadPngImage(in);
}

// Peak resident memory of the process so far, in bytes.
size_t PeakMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is counted in kilobytes on Linux, hence the factor of 1024.
  return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

// Repeatable bytes between 30 and 229: (i * 7) % 200 gives 0 to 199, and 30 is added.
std::vector<uint8_t> Gradient(int width, int height, int components) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height * components; ++i) pixels.push_back(static_cast<uint8_t>(30 + (i * 7) % 200));
  return pixels;
}

// A 3 x 2 RGBA PNG built from kAlphaSample, either plain or Adam7 interlaced.
fixtures::PngLayout AlphaPng(bool interlaced) {
  fixtures::PngLayout layout;
  layout.width = 3;
  layout.height = 2;
  layout.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  layout.rows = fixtures::SampleBytes(kAlphaSample, true);
  layout.interlaced = interlaced;
  return layout;
}

struct SampleFile {
  const char* name;
  std::string bytes;
  bool isPng;
};

// Small valid files of each codec, to be damaged.
std::vector<SampleFile> SampleFiles() {
  return {
      {"png", EncodePng(AlphaPng(false)), true},
      {"interlaced png", EncodePng(AlphaPng(true)), true},
      {"jpeg", EncodeJpeg(16, 16, 3, Gradient(16, 16, 3)), false},
      {"progressive jpeg", EncodeJpeg(16, 16, 3, Gradient(16, 16, 3), true), false},
      {"24-bit bmp", EncodeBmp(3, 2, 24, kOpaqueSample), false},
      {"32-bit bmp", EncodeBmp(3, 2, 32, kAlphaSample), false},
      {"8-bit bmp", fixtures::EncodePalettedBmp(3, 2, {0xFF102030, 0xFF405060}, {0, 1, 1, 0, 0, 1}), false},
  };
}

TEST(BadImageInputTest, AFileCutAnywhereGivesNull) {
  for (const SampleFile& sample : SampleFiles()) {
    SCOPED_TRACE(sample.name);
    ASSERT_NE(LoadBytes(sample.bytes), nullptr);
    // Every prefix is tried, down to the empty string; cut never reaches the full size, which was
    // shown to load above.
    for (size_t cut = 0; cut < sample.bytes.size(); ++cut) {
      const std::string cutFile = sample.bytes.substr(0, cut);
      EXPECT_EQ(LoadBytes(cutFile), nullptr) << "cut at " << cut;
      if (sample.isPng) {
        EXPECT_EQ(ReadPngBytes(cutFile), nullptr) << "cut at " << cut;
      }
    }
  }
}

TEST(BadImageInputTest, AnyChangedByteOfAPngGivesNull) {
  // Every byte after the signature lies under a chunk's CRC or frames a chunk.
  for (bool interlaced : {false, true}) {
    const std::string png = EncodePng(AlphaPng(interlaced));
    for (size_t at = 0; at < png.size(); ++at) {
      // The four masks flip the lowest bit, a middle bit, the top bit, or all eight bits.
      for (uint8_t change : {0x01, 0x10, 0x80, 0xFF}) {
        std::string damaged = png;
        damaged[at] = static_cast<char>(damaged[at] ^ change);
        EXPECT_EQ(LoadBytes(damaged), nullptr) << "byte " << at << " ^ " << int{change};
        EXPECT_EQ(ReadPngBytes(damaged), nullptr) << "byte " << at << " ^ " << int{change};
      }
    }
  }
}

TEST(BadImageInputTest, RandomlyDamagedFilesNeverLoadAsLargePictures) {
  // A fixed seed keeps the 400 rounds the same on every run.
  std::mt19937 random(20260105);
  for (const SampleFile& sample : SampleFiles()) {
    SCOPED_TRACE(sample.name);
    int failures = 0;
    for (int round = 0; round < 400; ++round) {
      std::string damaged = sample.bytes;
      // Each round overwrites between 1 and 4 random bytes.
      const int changes = 1 + static_cast<int>(random() % 4);
      for (int i = 0; i < changes; ++i) damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
      const ImagePtr image = LoadBytes(damaged);
      // Damage may land on bytes that no decoder checks, so a load can succeed. In that case it
      // must still give RGBA8888 within 256 pixels a side.
      if (image == nullptr) {
        ++failures;
        continue;
      }
      EXPECT_EQ(image->Format(), PixelFormat::RGBA8888);
      EXPECT_GE(image->Width(), 1);
      EXPECT_GE(image->Height(), 1);
      EXPECT_LE(image->Width(), 256);
      EXPECT_LE(image->Height(), 256);
    }
    // Each sample must be refused at least once in its 400 rounds.
    EXPECT_GT(failures, 0);
  }
}

// The JPEG with the frame header's size replaced.
std::string WithJpegSize(std::string jpeg, uint16_t width, uint16_t height) {
  // Walks the marker segments that follow the two-byte start marker. Each segment is a 2-byte
  // marker plus a big-endian length that counts itself, so the next segment starts at at + 2 +
  // length. At a baseline (C0) or progressive (C2) frame header, height sits at offsets 5-6 and
  // width at 7-8. The bound at + 9 keeps those bytes inside the file.
  for (size_t at = 2; at + 9 < jpeg.size();) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(jpeg[i]); };
    if (byte(at + 1) == 0xC0 || byte(at + 1) == 0xC2) {
      jpeg[at + 5] = static_cast<char>(height >> 8), jpeg[at + 6] = static_cast<char>(height & 0xFF);
      jpeg[at + 7] = static_cast<char>(width >> 8), jpeg[at + 8] = static_cast<char>(width & 0xFF);
      return jpeg;
    }
    at += 2 + ((size_t{byte(at + 2)} << 8) | byte(at + 3));
  }
  throw std::runtime_error("no frame header");
}

// The BMP with the info header's size replaced.
std::string WithBmpSize(std::string bmp, int32_t width, int32_t height) {
  // The 14-byte file header comes first, so the info header's width is at offset 18 and its height
  // at 22, both little-endian. A negative height marks a top-down file.
  for (int i = 0; i < 4; ++i) {
    bmp[18 + i] = static_cast<char>((static_cast<uint32_t>(width) >> (8 * i)) & 0xFF);
    bmp[22 + i] = static_cast<char>((static_cast<uint32_t>(height) >> (8 * i)) & 0xFF);
  }
  return bmp;
}

// A PNG of width x height RGBA pixels whose image data inflates to `rawBytes` zero bytes.
std::string RgbaPng(uint32_t width, uint32_t height, size_t rawBytes) {
  // Each row of an 8-bit RGBA PNG holds 1 filter byte plus 4 bytes per pixel. A 2 x 3 image
  // therefore needs 3 * (1 + 8) = 27 bytes, as the passing case gives.
  return HandMadePng(width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, std::string(rawBytes, '\0'));
}

TEST(BadImageInputTest, HandMadeHeadersWithTheTrueSizeLoad) {
  const std::string jpeg = EncodeJpeg(16, 16, 3, Gradient(16, 16, 3));
  const std::string bmp = EncodeBmp(3, 2, 24, kOpaqueSample);
  const struct {
    const char* name;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"png", RgbaPng(2, 3, 3 * 9), 2, 3},
      {"jpeg", WithJpegSize(jpeg, 16, 16), 16, 16},
      {"bmp", WithBmpSize(bmp, 3, 2), 3, 2},
      {"top-down bmp", WithBmpSize(bmp, 3, -2), 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ImagePtr image = LoadBytes(c.bytes);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), c.width);
    EXPECT_EQ(image->Height(), c.height);
  }
}

TEST(BadImageInputTest, SizesOutOfRangeOrBeyondTheDataGiveNullWithoutBeingAllocated) {
  const std::string jpeg = EncodeJpeg(16, 16, 3, Gradient(16, 16, 3));
  const std::string bmp = EncodeBmp(3, 2, 24, kOpaqueSample);
  // The first 33 bytes are the 8-byte signature plus the IHDR chunk (4 + 4 + 13 + 4 = 25), so each
  // bad chunk follows IHDR directly.
  const std::string pngStart = HandMadePng(2, 1, 8, PNG_COLOR_TYPE_RGB, std::string(7, '\0')).substr(0, 33);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"png 100000 x 100000", RgbaPng(100000, 100000, 4096)},
      {"png 20000 x 1", RgbaPng(20000, 1, 80001)},
      {"png 1 x 20000", RgbaPng(1, 20000, 100000)},
      {"png 16384 x 16384, little data", RgbaPng(16384, 16384, 65536)},
      {"png 0 x 5", RgbaPng(0, 5, 5)},
      {"png 5 x 0", RgbaPng(5, 0, 0)},
      {"png chunk longer than the file", pngStart + std::string("\x7F\xFF\xFF\xF0tEXtabc", 11)},
      {"png chunk length above 2^31 - 1", pngStart + std::string("\x80\0\0\0tEXtabc", 11)},
      {"jpeg 65535 x 65535", WithJpegSize(jpeg, 65535, 65535)},
      {"jpeg 20000 x 1", WithJpegSize(jpeg, 20000, 1)},
      {"jpeg 16000 x 16000", WithJpegSize(jpeg, 16000, 16000)},
      {"jpeg 0 x 16", WithJpegSize(jpeg, 0, 16)},
      {"jpeg 16 x 0", WithJpegSize(jpeg, 16, 0)},
      {"bmp 100000 x 100000", WithBmpSize(bmp, 100000, 100000)},
      {"bmp 20000 x 1", WithBmpSize(bmp, 20000, 1)},
      {"bmp 16000 x 16000", WithBmpSize(bmp, 16000, 16000)},
      {"bmp 0 x 2", WithBmpSize(bmp, 0, 2)},
      {"bmp 3 x 0", WithBmpSize(bmp, 3, 0)},
      {"bmp -3 x 2", WithBmpSize(bmp, -3, 2)},
      {"bmp 3 x INT_MIN", WithBmpSize(bmp, 3, INT_MIN)},
  };
  // ru_maxrss only ever rises, so the difference counts only new peaks. Decoding 100000 x 100000
  // RGBA alone would need 40 GB, against the 64 MB allowed here.
  const size_t peakBefore = PeakMemory();
  for (const auto& c : cases) EXPECT_EQ(LoadBytes(c.bytes), nullptr) << c.name;
  EXPECT_LT(PeakMemory() - peakBefore, size_t{64} << 20);
}

}  // namespace
}  // namespace tessarin
