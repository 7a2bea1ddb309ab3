#pragma once

// The chunk layer of a PNG: reads exactly the bytes of one PNG from a stream,
// so that whatever follows it in the stream stays unread.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

#include "support/failable.h"

namespace tessarin {

inline constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The fields of the IHDR chunk that size the picture.
struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
};

// One PNG as read from a stream: its bytes from the signature through the IEND
// chunk, its header and the number of compressed image bytes in its IDAT chunks.
struct PngFile {
  std::vector<uint8_t> bytes;
  PngHeader header;
  uint64_t imageDataBytes = 0;
};

// Reads the chunks that follow a PNG signature just taken from the stream, up to
// and including IEND, and stops there. A failure when the stream ends first, the
// first chunk is not a 13-byte IHDR or a chunk length exceeds 2^31 - 1. CRCs are
// left to the decoder.
TFailable<PngFile> ReadPngChunks(std::istream& in);
// The same for the bytes of a file in memory that follow its signature.
TFailable<PngFile> ReadPngChunks(std::span<const uint8_t> afterSignature);

}  // namespace tessarin
