#pragma once

#include <cstdint>
#include <vector>

namespace tessarin {

// Makes a whole raw deflate stream one that more blocks can follow, as
// zlib's gzjoin does: its last block is marked as not the last, and an empty
// stored block after it brings the stream to a byte boundary. Deflate streams
// compressed apart can so be joined into one by putting them end to end, the
// last one left as it is. False, with the bytes unchanged, when they are not
// exactly one whole deflate stream.
bool OpenDeflateStream(std::vector<uint8_t>& blocks);

}  // namespace tessarin
