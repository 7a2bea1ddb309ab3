#pragma once

// Builders of image files for the codec tests: PNGs through libpng, JPEGs
// through libjpeg, BMPs byte by byte, each returned as the file's bytes.

#include "common/temp_dir.h"
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace tessarin::fixtures {

// Every pixel of a pixmap as ARGB, row by row.
std::vector<uint32_t> AllPixels(const TPixmap& pixmap);
// A pixmap made from ARGB pixels given row by row.
TPixmap PixmapOf(int width, int height, PixelFormat format, const std::vector<uint32_t>& argb);

// The 3 x 2 opaque picture most codec tests use: (10,20,30) black (200,100,50) /
// black black (1,2,3), as ARGB.
extern const std::vector<uint32_t> kOpaqueSample;
// kOpaqueSample after the default masking: (1, 0) and (1, 1) see (10,20,30),
// (200,100,50) and (1,2,3), whose mean (211,122,83) / 3 truncates to (70,40,27).
extern const std::vector<uint32_t> kOpaqueSampleMasked;
// A 3 x 2 picture with alpha: opaque black, transparent colours, partial alpha.
extern const std::vector<uint32_t> kAlphaSample;
// The bytes r, g, b (and a when withAlpha) of each pixel.
std::vector<uint8_t> SampleBytes(const std::vector<uint32_t>& argb, bool withAlpha);

// A PNG to encode: rows hold the samples as the file stores them, top row first,
// without filter bytes (16-bit samples big-endian, low bit depths packed).
struct PngLayout {
  int width = 0;
  int height = 0;
  int colourType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  std::vector<uint8_t> rows;
  std::vector<png_color> palette;
  std::vector<uint8_t> paletteAlpha;  // tRNS: alpha of the first palette entries
  bool interlaced = false;
};

// The PNG file of the layout.
std::string EncodePng(const PngLayout& layout);

// 16-bit samples as the big-endian bytes a PNG stores.
std::vector<uint8_t> Samples16(const std::vector<uint16_t>& samples);

// One PNG chunk with its length and CRC, for hand-made files.
std::string PngChunk(const std::string& type, const std::string& data);
// The 13 data bytes of an IHDR chunk.
std::string PngHeaderData(uint32_t width, uint32_t height, int bitDepth, int colourType);
// A PNG assembled from a header and zlib-compressed raw (filtered) image bytes.
std::string HandMadePng(uint32_t width, uint32_t height, int bitDepth, int colourType, const std::string& raw);

// A baseline (or progressive) JPEG at quality 100 without chroma subsampling;
// pixels hold `components` (1 or 3) bytes a pixel, top row first.
std::string EncodeJpeg(int width, int height, int components, const std::vector<uint8_t>& pixels,
                       bool progressive = false);

// A progressive grey JPEG that sends every coefficient in its own scans, each
// in `passes` steps of successive approximation: 64 x passes scans in all.
// Arithmetic coding makes the scans of a plain picture take almost no bytes.
std::string EncodeManyScanJpeg(int width, int height, const std::vector<uint8_t>& grey, int passes,
                               bool arithmetic = false);

// What libjpeg decodes a JPEG to: RGB bytes, top row first.
std::vector<uint8_t> DecodeJpegReference(const std::string& file);

// A BMP with a 40-byte info header. Pixels are ARGB, top row first; 24 bits a
// pixel drops alpha, 32 bits stores it in the fourth byte. Rows are stored
// bottom-up unless topDown.
std::string EncodeBmp(int width, int height, int bitsPerPixel, const std::vector<uint32_t>& argb,
                      bool topDown = false);
// An 8-bit BMP with the palette's colours (ARGB, alpha ignored) and one index a
// pixel, top row first.
std::string EncodePalettedBmp(int width, int height, const std::vector<uint32_t>& palette,
                              const std::vector<uint8_t>& indices);


}  // namespace tessarin::fixtures
