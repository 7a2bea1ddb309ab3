/*
 * Builds image files in memory for the codec tests: PNGs through libpng or chunk by chunk with
 * zlib, JPEGs through libjpeg with chosen scans, and BMPs byte by byte. It also provides sample
 * pixel tables and a way to read a pixmap back. Pixels are handled as ARGB values with alpha in
 * the top byte, listed in row-major order. The hand-made paths write every header field
 * themselves, so tests can claim sizes or palette indices that the data does not back.
 */
#include "image_fixtures.h"

#include <jpeglib.h>
#include <stdlib.h>  // mkdtemp
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace tessarin::fixtures {
namespace {

// libpng's write callback: the io pointer is the std::string that EncodePng passed to
// png_set_write_fn.
void AppendToString(png_structp png, png_bytep data, size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// PNG lengths, sizes and CRCs are big-endian.
void AppendBigEndian32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Writes the low `bytes` bytes of value, least significant first, as BMP fields need.
void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// compress2 writes the zlib format at level 9, which is what a PNG's IDAT data holds. A failure
// throws instead of returning a partial buffer.
std::string Deflate(const std::string& raw) {
  uLongf size = compressBound(raw.size());
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size(),
                9) != Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  out.resize(size);
  return out;
}

}  // namespace

// Reads row by row, so the result lines up with the sample tables.
std::vector<uint32_t> AllPixels(const TPixmap& pixmap) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < pixmap.Height(); ++y) {
    for (int x = 0; x < pixmap.Width(); ++x) pixels.push_back(pixmap.ReadPixel(x, y));
  }
  return pixels;
}

// argb must hold width * height values in row-major order.
TPixmap PixmapOf(int width, int height, PixelFormat format, const std::vector<uint32_t>& argb) {
  TPixmap pixmap(width, height, format);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixmap.WritePixel(x, y, argb[static_cast<size_t>(y * width + x)]);
  }
  return pixmap;
}

const std::vector<uint32_t> kOpaqueSample = {0xFF0A141E, 0xFF000000, 0xFFC86432,
                                             0xFF000000, 0xFF000000, 0xFF010203};
// The loaders are expected to give this for kOpaqueSample when a file has no real alpha channel,
// as the BMP tests check.
const std::vector<uint32_t> kOpaqueSampleMasked = {0xFF0A141E, 0x0046281B, 0xFFC86432,
                                                   0x000A141E, 0x0046281B, 0xFF010203};
const std::vector<uint32_t> kAlphaSample = {0xFF0A141E, 0xFF000000, 0x00C86432,
                                            0x00000000, 0x80010203, 0x01FFFFFF};

// Gives R, G, B (and A if asked) per pixel with no filter bytes, the row layout that
// png_write_image takes at 8 bits.
std::vector<uint8_t> SampleBytes(const std::vector<uint32_t>& argb, bool withAlpha) {
  std::vector<uint8_t> bytes;
  for (uint32_t pixel : argb) {
    bytes.insert(bytes.end(), {static_cast<uint8_t>(RedOf(pixel)), static_cast<uint8_t>(GreenOf(pixel)),
                               static_cast<uint8_t>(BlueOf(pixel))});
    if (withAlpha) bytes.push_back(static_cast<uint8_t>(AlphaOf(pixel)));
  }
  return bytes;
}

std::string EncodePng(const PngLayout& layout) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendToString, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height), layout.bitDepth,
               layout.colourType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // PLTE and tRNS are written only when the layout supplies them.
  if (!layout.palette.empty()) png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  if (!layout.paletteAlpha.empty()) {
    png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()), nullptr);
  }
  png_write_info(png, info);
  // Rows are found by dividing the sample bytes evenly by the height, so layout.rows must hold
  // exactly height rows of equal length.
  const size_t rowBytes = layout.rows.size() / static_cast<size_t>(layout.height);
  std::vector<png_bytep> rows;
  for (int y = 0; y < layout.height; ++y) rows.push_back(const_cast<png_bytep>(layout.rows.data()) + y * rowBytes);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Each 16-bit sample is split into its high byte then its low byte, the order PNG stores them in.
std::vector<uint8_t> Samples16(const std::vector<uint16_t>& samples) {
  std::vector<uint8_t> bytes;
  for (uint16_t sample : samples) {
    bytes.push_back(static_cast<uint8_t>(sample >> 8));
    bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
  }
  return bytes;
}

// The length field counts only the data, while the CRC covers the type and the data together.
std::string PngChunk(const std::string& type, const std::string& data) {
  std::string chunk;
  AppendBigEndian32(chunk, static_cast<uint32_t>(data.size()));
  const std::string body = type + data;
  chunk += body;
  AppendBigEndian32(chunk, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                       static_cast<uInt>(body.size()))));
  return chunk;
}

std::string PngHeaderData(uint32_t width, uint32_t height, int bitDepth, int colourType) {
  std::string data;
  AppendBigEndian32(data, width);
  AppendBigEndian32(data, height);
  // After the depth and colour type come compression, filter and interlace methods, all 0:
  // deflate, adaptive filtering, no interlace.
  data += {static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0, 0};
  return data;
}

// raw must already contain each row's filter byte. Since libpng is not involved, the header can
// claim any width and height whatever raw holds.
std::string HandMadePng(uint32_t width, uint32_t height, int bitDepth, int colourType, const std::string& raw) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", PngHeaderData(width, height, bitDepth, colourType)) +
         PngChunk("IDAT", Deflate(raw)) + PngChunk("IEND", "");
}

namespace {

// Compresses the pixels at quality 100 without chroma subsampling; configure
// may change the scans before compression starts.
template <typename Configure>
std::string CompressJpeg(int width, int height, int components, const std::vector<uint8_t>& pixels,
                         Configure configure) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  // Sampling factors are set after jpeg_set_defaults, because the defaults would otherwise replace
  // them.
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  // configure runs after the defaults and quality are set and before compression starts, so its
  // scan settings are the ones used.
  configure(cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // pixels must hold width * height * components bytes; each row starts at scanline * width *
    // components.
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data()) + size_t{cinfo.next_scanline} * width * components;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string file(reinterpret_cast<const char*>(buffer), size);
  // jpeg_mem_dest allocated the buffer with malloc, so it is copied into the string and then
  // freed.
  free(buffer);
  jpeg_destroy_compress(&cinfo);
  return file;
}

}  // namespace

std::string EncodeJpeg(int width, int height, int components, const std::vector<uint8_t>& pixels, bool progressive) {
  return CompressJpeg(width, height, components, pixels, [progressive](jpeg_compress_struct& cinfo) {
    if (progressive) jpeg_simple_progression(&cinfo);
  });
}

// Gives a single grey component 64 * passes scans. For each coefficient k there is first a scan
// with Ah 0 and Al passes - 1, then refinement scans that lower Al one step at a time with Ah = Al
// + 1. With 3 passes, k gets (Ah, Al) = (0, 2), (2, 1), (1, 0), or 192 scans in all.
std::string EncodeManyScanJpeg(int width, int height, const std::vector<uint8_t>& grey, int passes, bool arithmetic) {
  std::vector<jpeg_scan_info> scans;
  for (int k = 0; k < 64; ++k) {
    for (int pass = 0; pass < passes; ++pass) {
      const int al = passes - 1 - pass;
      scans.push_back({1, {0}, k, k, pass == 0 ? 0 : al + 1, al});
    }
  }
  return CompressJpeg(width, height, 1, grey, [&scans, arithmetic](jpeg_compress_struct& cinfo) {
    cinfo.scan_info = scans.data();
    cinfo.num_scans = static_cast<int>(scans.size());
    cinfo.arith_code = arithmetic ? TRUE : FALSE;
  });
}

// Decodes with libjpeg itself as RGB, turning grey into three equal samples, so the result holds
// width * height * 3 bytes for comparison.
std::vector<uint8_t> DecodeJpegReference(const std::string& file) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(file.data()), file.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  std::vector<uint8_t> pixels(size_t{cinfo.output_width} * cinfo.output_height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels.data() + size_t{cinfo.output_scanline} * cinfo.output_width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return pixels;
}

namespace {

// The file header and 40-byte info header of an uncompressed BMP.
std::string BmpHeaders(int width, int height, int bitsPerPixel, int paletteEntries, uint32_t pixelBytes) {
  // Pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
  // palette entry; two entries give 62. The file size field adds pixelBytes to this.
  const uint32_t pixelOffset = 54 + 4 * static_cast<uint32_t>(paletteEntries);
  std::string file = "BM";
  AppendLittleEndian(file, pixelOffset + pixelBytes, 4);
  AppendLittleEndian(file, 0, 4);  // reserved
  AppendLittleEndian(file, pixelOffset, 4);
  AppendLittleEndian(file, 40, 4);  // info header size
  AppendLittleEndian(file, static_cast<uint32_t>(width), 4);
  AppendLittleEndian(file, static_cast<uint32_t>(height), 4);  // negative: top row first
  AppendLittleEndian(file, 1, 2);                              // planes
  AppendLittleEndian(file, static_cast<uint32_t>(bitsPerPixel), 2);
  AppendLittleEndian(file, 0, 4);  // uncompressed
  AppendLittleEndian(file, pixelBytes, 4);
  AppendLittleEndian(file, 2835, 4);  // 72 dpi, both ways
  AppendLittleEndian(file, 2835, 4);
  AppendLittleEndian(file, static_cast<uint32_t>(paletteEntries), 4);
  AppendLittleEndian(file, 0, 4);  // colours important
  return file;
}

// Rows are padded to a multiple of 4 bytes. Width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
// bytes, which is 9 of pixels and 3 of padding.
int BmpStride(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

}  // namespace

std::string EncodeBmp(int width, int height, int bitsPerPixel, const std::vector<uint32_t>& argb, bool topDown) {
  const int bytesPerPixel = bitsPerPixel / 8;
  const int stride = BmpStride(width, bitsPerPixel);
  std::string file =
      BmpHeaders(width, topDown ? -height : height, bitsPerPixel, 0, static_cast<uint32_t>(stride * height));
  for (int stored = 0; stored < height; ++stored) {
    // Bottom-up files store the last row first; top-down files store the first row first and get a
    // negative height.
    const int y = topDown ? stored : height - 1 - stored;
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = argb[static_cast<size_t>(y * width + x)];
      // Little-endian ARGB comes out as blue, green, red, alpha. At 24 bits the alpha byte is
      // dropped.
      AppendLittleEndian(file, bytesPerPixel == 4 ? pixel : pixel & 0xFFFFFF, bytesPerPixel);
    }
    file.append(static_cast<size_t>(stride - width * bytesPerPixel), '\0');
  }
  return file;
}

std::string EncodePalettedBmp(int width, int height, const std::vector<uint32_t>& palette,
                              const std::vector<uint8_t>& indices) {
  const int stride = BmpStride(width, 8);
  std::string file =
      BmpHeaders(width, height, 8, static_cast<int>(palette.size()), static_cast<uint32_t>(stride * height));
  // Palette entries are written with their top byte as 0.
  for (uint32_t colour : palette) AppendLittleEndian(file, colour & 0xFFFFFF, 4);
  for (int y = height - 1; y >= 0; --y) {
    // Indices are written as given, even those past the palette's end, which the refusal test
    // relies on.
    for (int x = 0; x < width; ++x) file.push_back(static_cast<char>(indices[static_cast<size_t>(y * width + x)]));
    file.append(static_cast<size_t>(stride - width), '\0');
  }
  return file;
}

}  // namespace tessarin::fixtures
