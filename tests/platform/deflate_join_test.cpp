/*
 * Tests OpenDeflateStream, which must accept only one whole raw deflate stream and leave it so
 * that another stream placed after it continues it. Pieces are compressed at several libdeflate
 * levels, opened and put end to end, and zlib must inflate the joined bytes to the pieces joined.
 * Bytes that are not exactly one stream must be refused and left unchanged.
 */
#include "platform/deflate_join.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace tessarin {
namespace {

using Bytes = std::vector<uint8_t>;

// The buffer is first sized to libdeflate's bound and then shrunk to the length actually written.
// Level 0 writes uncompressed blocks and 12 is the library's highest level.
Bytes Deflated(const Bytes& data, int level) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
  Bytes out(libdeflate_deflate_compress_bound(compressor, data.size()));
  out.resize(libdeflate_deflate_compress(compressor, data.data(), data.size(), out.data(), out.size()));
  libdeflate_free_compressor(compressor);
  return out;
}

Bytes Joined(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// What zlib inflates a raw deflate stream to; "error" unless the stream is whole and nothing follows it.
std::string Inflated(const Bytes& blocks) {
  z_stream z{};
  // Window bits of -15 select raw deflate with no zlib header or trailer.
  inflateInit2(&z, -15);
  z.next_in = const_cast<uint8_t*>(blocks.data());
  z.avail_in = static_cast<uInt>(blocks.size());
  std::string out, chunk(1 << 16, '\0');
  int result = Z_OK;
  // Output is drained in 64 KiB chunks until inflate stops returning Z_OK.
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    result = inflate(&z, Z_NO_FLUSH);
    out.append(chunk.data(), chunk.size() - z.avail_out);
  }
  const bool whole = result == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return whole ? out : "error";
}

// Pieces of every kind: empty, a few bytes (ending at every bit offset),
// incompressible (stored blocks), and large and repetitive (several blocks).
std::vector<Bytes> Pieces() {
  std::mt19937 rng(11);
  // The list starts with one empty piece.
  std::vector<Bytes> pieces{{}};
  for (int length = 1; length <= 24; ++length) {
    Bytes text;
    for (int i = 0; i < length; ++i) text.push_back(static_cast<uint8_t>('a' + rng() % 5));
    pieces.push_back(text);
  }
  Bytes noise(100000);
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>(rng());
  pieces.push_back(noise);
  Bytes repetitive;
  // In each run of 251 bytes, the first 100 repeat a 7-byte cycle and the rest are drawn from 3
  // values, which gives the compressor several blocks.
  for (int i = 0; i < 700000; ++i) repetitive.push_back(static_cast<uint8_t>(i % 251 < 100 ? i % 7 : rng() % 3));
  pieces.push_back(repetitive);
  return pieces;
}

TEST(DeflateJoinTest, OpenedStreamsPutEndToEndInflateToTheirPiecesJoined) {
  for (int level : {0, 1, 6, 12}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Bytes joined;
    std::string expected;
    const std::vector<Bytes> pieces = Pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
      Bytes blocks = Deflated(pieces[i], level);
      expected.append(pieces[i].begin(), pieces[i].end());
      // Only the last piece is left unopened, so its final block ends the joined stream.
      if (i + 1 < pieces.size()) {
        ASSERT_TRUE(OpenDeflateStream(blocks)) << "piece " << i;
        // Whatever bit its last block ended on, a stream that follows closes it.
        ASSERT_TRUE(Inflated(Joined(Joined(joined, blocks), Deflated({}, level))) == expected) << "piece " << i;
      }
      joined = Joined(joined, blocks);
    }
    EXPECT_TRUE(Inflated(joined) == expected);
  }
}

TEST(DeflateJoinTest, BytesThatAreNotOneWholeStreamAreRefusedAndLeftAlone) {
  // whole is the large repetitive piece at level 6.
  const Bytes whole = Deflated(Pieces().back(), 6);
  const std::vector<Bytes> cases = {
      {},
      {0xFF, 0xFF, 0xFF, 0xFF},                                 // a reserved block type
      Bytes(whole.begin(), whole.begin() + whole.size() / 2),  // cut short
      [&] {
        Bytes trailing = whole;
        trailing.push_back(0);
        return trailing;
      }(),
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Bytes bytes = cases[i];
    EXPECT_FALSE(OpenDeflateStream(bytes)) << "case " << i;
    // A refused input must come back byte for byte as it was given.
    EXPECT_EQ(bytes, cases[i]) << "case " << i;
  }
}

}  // namespace
}  // namespace tessarin
