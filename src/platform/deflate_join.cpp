#include "platform/deflate_join.h"

#include <zlib.h>

#include <memory>
#include <optional>

namespace tessarin {
namespace {

struct InflateEnd {
  void operator()(z_stream* stream) const { inflateEnd(stream); }
};

// Where the header of the stream's last block starts, in bits from the first
// byte's lowest, and how many bits of padding follow its end-of-block code:
// zlib's inflate, asked to stop at every block boundary, tells both.
struct LastBlock {
  size_t headerBit = 0;
  int paddingBits = 0;
};

std::optional<LastBlock> FindLastBlock(const std::vector<uint8_t>& blocks) {
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) return std::nullopt;
  const std::unique_ptr<z_stream, InflateEnd> end(&stream);
  stream.next_in = const_cast<uint8_t*>(blocks.data());
  stream.avail_in = static_cast<uInt>(blocks.size());
  constexpr int kUnusedBits = 7, kInLastBlock = 64, kAtBlockEnd = 128;
  // The inflated bytes are not needed, only the walk; the space is kept, as
  // first touches of fresh pages cost more than the walk through them.
  thread_local std::vector<uint8_t> scratch(size_t{1} << 16);
  LastBlock last;
  for (;;) {
    stream.next_out = scratch.data();
    stream.avail_out = static_cast<uInt>(scratch.size());
    const int result = inflate(&stream, Z_BLOCK);
    if (result == Z_STREAM_END) break;
    if (result != Z_OK) return std::nullopt;
    if (!(stream.data_type & kAtBlockEnd)) continue;
    // Past the last block's end-of-block code the unused bits are its padding;
    // past any other block's they hold the start of the next block's header.
    const int unusedBits = stream.data_type & kUnusedBits;
    if (stream.data_type & kInLastBlock) {
      last.paddingBits = unusedBits;
    } else {
      last.headerBit = (blocks.size() - stream.avail_in) * 8 - unusedBits;
    }
  }
  if (stream.avail_in != 0) return std::nullopt;
  return last;
}

}  // namespace

bool OpenDeflateStream(std::vector<uint8_t>& blocks) {
  const std::optional<LastBlock> last = FindLastBlock(blocks);
  if (!last) return false;
  blocks[last->headerBit / 8] &= static_cast<uint8_t>(~(1u << (last->headerBit % 8)));
  // The stored block's three header bits are 0 (not last, stored): the zero
  // padding holds them when it has room, else one more zero byte does. Then
  // come its length 0 and the length's complement.
  constexpr int kStoredHeaderBits = 3;
  if (last->paddingBits < kStoredHeaderBits) blocks.push_back(0);
  blocks.insert(blocks.end(), {0x00, 0x00, 0xFF, 0xFF});
  return true;
}

}  // namespace tessarin
