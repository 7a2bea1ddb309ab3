#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

#include "platform/image_io.h"
#include "platform/png_chunks.h"
#include "platform/png_encode_parts.h"
#include "platform/png_filter.h"

namespace tessarin {
namespace {

uint8_t PngColourType(PixelFormat format) {
  return format == PixelFormat::Grey8 ? 0 : format == PixelFormat::RGB888 ? 2 : 6;
}

// The keyword of the text chunk that names the program, with its null separator.
constexpr char kSoftwareKeyword[] = "Software";

// Where that chunk starts when it follows the header: after the signature and
// the header chunk's length, type, 13 bytes and CRC.
constexpr size_t kTextChunkAt = 8 + 4 + 4 + 13 + 4;

// A PNG's IDAT chunks are cut at this size; readers take any length, this keeps each chunk's CRC pass short.
constexpr size_t kIdatBytes = size_t{1} << 20;

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

bool WriteChunk(std::ostream& out, const char (&type)[5], const uint8_t* data, size_t length) {
  std::vector<uint8_t> head;
  PutBigEndian(head, static_cast<uint32_t>(length));
  head.insert(head.end(), type, type + 4);
  uint32_t crc = libdeflate_crc32(0, type, 4);
  if (length > 0) crc = libdeflate_crc32(crc, data, length);  // a null buffer would restart the CRC
  std::vector<uint8_t> tail;
  PutBigEndian(tail, crc);
  out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
  out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
  return out.good();
}

// Turns the rows into the PNG's filtered stream in place: each row becomes its
// filter byte and filtered bytes, one byte further on per row above it. Rows
// are done from the bottom up so that every row is filtered, against the raw
// row above it, before its bytes are overwritten. Needs Height() spare bytes.
std::span<const uint8_t> FilterInPlace(TPixmap& pixels) {
  const size_t rowBytes = static_cast<size_t>(pixels.Pitch());
  const int bpp = BytesPerPixel(pixels.Format());
  uint8_t* base = pixels.Row(0);
  std::vector<uint8_t> filtered(rowBytes + 1);
  const std::vector<uint8_t> noRowAbove(rowBytes);
  for (int y = pixels.Height() - 1; y >= 0; --y) {
    FilterRow(pixels.Row(y), y > 0 ? pixels.Row(y - 1) : noRowAbove.data(), rowBytes, bpp, filtered.data());
    std::copy(filtered.begin(), filtered.end(), base + static_cast<size_t>(y) * (rowBytes + 1));
  }
  return {base, static_cast<size_t>(pixels.Height()) * (rowBytes + 1)};
}

// The PNG of the pixels, which must suit CanEncodeInPlace; nothing when the
// compressor could not be made. The stream's buffer is sized for the worst
// case, but only its written part is ever touched.
std::optional<TEncodedPng> EncodeInPlace(TPixmap& pixels, int level) {
  const CompressorPtr compressor(libdeflate_alloc_compressor(DeflateLevel(level)));
  if (!compressor) return std::nullopt;
  const std::array<uint8_t, 13> header = PngHeader(pixels.Width(), pixels.Height(), pixels.Format());
  const std::span<const uint8_t> rows = FilterInPlace(pixels);
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rows.size());
  std::unique_ptr<uint8_t[]> stream(new uint8_t[bound]);
  const size_t size = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), stream.get(), bound);
  if (size == 0) return std::nullopt;
  return TEncodedPng(header, std::move(stream), size);
}

bool CanEncodeInPlace(const TPixmap& pixels) {
  return !pixels.Empty() && pixels.Format() == PngPixelFormat(pixels.Format()) &&
         pixels.SpareBytes() >= static_cast<size_t>(pixels.Height()) &&
         pixels.Pitch() == pixels.Width() * BytesPerPixel(pixels.Format());
}

// A copy of the pixels in the encoder's format with room to filter them in place.
TPixmap EncodableCopy(const TPixmap& pixmap) {
  TPixmap copy = TPixmap::WithSpareBytes(pixmap.Width(), pixmap.Height(), PngPixelFormat(pixmap.Format()),
                                         static_cast<size_t>(pixmap.Height()));
  copy.Paste(pixmap, 0, 0);
  return copy;
}

}  // namespace

// The zlib level asked for, 0..9, as a libdeflate level. libdeflate's level 2
// compresses sprite textures within a few percent of zlib's level 5 (which
// the texture and project pictures ask for) in a fraction of its time, so
// levels 1 to 5 all map to it and the higher ones follow from there. Level 1
// would be faster still but leaves large empty areas a fifth larger.
int DeflateLevel(int zlibLevel) {
  const int level = std::clamp(zlibLevel, 0, 9);
  return level == 0 ? 0 : std::max(2, level - 3);
}

PixelFormat PngPixelFormat(PixelFormat format) {
  switch (format) {
    case PixelFormat::Grey8: return PixelFormat::Grey8;
    case PixelFormat::BGR888:
    case PixelFormat::RGB888: return PixelFormat::RGB888;
    default: return PixelFormat::RGBA8888;
  }
}

std::array<uint8_t, 13> PngHeader(int width, int height, PixelFormat format) {
  std::vector<uint8_t> fields;
  PutBigEndian(fields, static_cast<uint32_t>(width));
  PutBigEndian(fields, static_cast<uint32_t>(height));
  std::array<uint8_t, 13> header{};
  std::copy(fields.begin(), fields.end(), header.begin());
  header[8] = 8;  // bits a channel; compression, filter method and interlace stay 0
  header[9] = PngColourType(format);
  return header;
}

bool TEncodedPng::WriteTo(std::ostream& out) const {
  try {
    out.write(reinterpret_cast<const char*>(kPngSignature.data()), kPngSignature.size());
    if (!WriteChunk(out, "IHDR", header_.data(), header_.size())) return false;
    if (!software_.empty()) {
      const std::string text = std::string(kSoftwareKeyword, sizeof kSoftwareKeyword) + software_;
      if (!WriteChunk(out, "tEXt", reinterpret_cast<const uint8_t*>(text.data()), text.size())) return false;
    }
    for (const Piece& piece : stream_) {
      for (size_t start = 0; start < piece.size; start += kIdatBytes) {
        if (!WriteChunk(out, "IDAT", piece.bytes.get() + start, std::min(kIdatBytes, piece.size - start))) return false;
      }
    }
    return WriteChunk(out, "IEND", nullptr, 0);
  } catch (const std::ios_base::failure&) {
    return false;
  }
}

std::string PngSoftware(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, kTextChunkAt + 8 + sizeof kSoftwareKeyword + 64> start{};
  in.read(start.data(), start.size());
  const std::string bytes(start.data(), static_cast<size_t>(in.gcount()));
  const std::string type = "tEXt" + std::string(kSoftwareKeyword, sizeof kSoftwareKeyword);
  if (bytes.size() < kTextChunkAt + 8 + type.size() - 4 || bytes.compare(kTextChunkAt + 4, type.size(), type) != 0) {
    return "";
  }
  const auto length = static_cast<size_t>(static_cast<uint8_t>(bytes[kTextChunkAt])) << 24 |
                      static_cast<size_t>(static_cast<uint8_t>(bytes[kTextChunkAt + 1])) << 16 |
                      static_cast<size_t>(static_cast<uint8_t>(bytes[kTextChunkAt + 2])) << 8 |
                      static_cast<uint8_t>(bytes[kTextChunkAt + 3]);
  const size_t textAt = kTextChunkAt + 8 + sizeof kSoftwareKeyword;
  if (length < sizeof kSoftwareKeyword || textAt + length - sizeof kSoftwareKeyword > bytes.size()) return "";
  return bytes.substr(textAt, length - sizeof kSoftwareKeyword);
}

std::optional<TEncodedPng> EncodePngSpending(TPixmap pixmap, int level) {
  if (pixmap.Empty()) return std::nullopt;
  TPixmap pixels = CanEncodeInPlace(pixmap) ? std::move(pixmap) : EncodableCopy(pixmap);
  return EncodeInPlace(pixels, level);
}

bool WritePng(const TPixmap& pixmap, std::ostream& out, int level) {
  if (pixmap.Empty()) return false;
  const std::optional<TEncodedPng> png = EncodePngSpending(EncodableCopy(pixmap), level);
  return png && png->WriteTo(out);
}

bool WritePng(const TPixmap& pixmap, const std::string& path, int level) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  if (!WritePng(pixmap, out, level)) return false;
  out.close();
  return !out.fail();
}

}  // namespace tessarin
