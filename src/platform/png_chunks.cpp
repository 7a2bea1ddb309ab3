#include "platform/png_chunks.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <span>

namespace tessarin {
namespace {

constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr size_t kHeaderLength = 13;
constexpr size_t kReadBlock = size_t{1} << 16;

uint32_t BigEndian32(const uint8_t* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

bool IsChunkType(const uint8_t* type, const char (&name)[5]) { return std::memcmp(type, name, 4) == 0; }

// Appends count bytes of the stream; false when it ends first. The buffer grows
// only by what has arrived, so a chunk claiming more bytes than the stream holds
// costs no large allocation.
bool AppendFrom(std::istream& in, size_t count, std::vector<uint8_t>& bytes) {
  while (count > 0) {
    const size_t block = std::min(count, kReadBlock);
    const size_t old = bytes.size();
    bytes.resize(old + block);
    in.read(reinterpret_cast<char*>(bytes.data() + old), static_cast<std::streamsize>(block));
    if (static_cast<size_t>(in.gcount()) != block) return false;
    count -= block;
  }
  return true;
}

// The same from bytes in memory, taken from the front of the span.
bool AppendFrom(std::span<const uint8_t>& in, size_t count, std::vector<uint8_t>& bytes) {
  if (count > in.size()) return false;
  bytes.insert(bytes.end(), in.begin(), in.begin() + static_cast<std::ptrdiff_t>(count));
  in = in.subspan(count);
  return true;
}

PngHeader ParseHeader(const uint8_t* data) {
  return PngHeader{BigEndian32(data), BigEndian32(data + 4), data[8], data[9]};
}

template <typename Source>
TFailable<PngFile> ReadChunks(Source& in) {
  const TFailure truncated{"truncated PNG data"};
  PngFile file;
  file.bytes.assign(kPngSignature.begin(), kPngSignature.end());
  for (bool first = true;; first = false) {
    const size_t start = file.bytes.size();
    if (!AppendFrom(in, 8, file.bytes)) return truncated;
    const uint32_t length = BigEndian32(&file.bytes[start]);
    if (length > kMaxChunkLength) return TFailure{"damaged PNG data: chunk length out of range"};
    if (first && (!IsChunkType(&file.bytes[start + 4], "IHDR") || length != kHeaderLength)) {
      return TFailure{"damaged PNG data: no header chunk first"};
    }
    if (!AppendFrom(in, size_t{length} + 4, file.bytes)) return truncated;  // data and CRC
    const uint8_t* type = &file.bytes[start + 4];
    if (first) file.header = ParseHeader(type + 4);
    if (IsChunkType(type, "IDAT")) file.imageDataBytes += length;
    if (IsChunkType(type, "IEND")) return file;
  }
}

}  // namespace

TFailable<PngFile> ReadPngChunks(std::istream& in) { return ReadChunks(in); }

TFailable<PngFile> ReadPngChunks(std::span<const uint8_t> afterSignature) { return ReadChunks(afterSignature); }

}  // namespace tessarin
