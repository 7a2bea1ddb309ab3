#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/image_io.h"
#include "platform/row_source.h"

namespace tessarin {

// One band's part of the zlib stream: raw deflate blocks ending on a byte
// boundary (after the zlib header in the first band), and the Adler-32 and
// length of the filtered bytes they hold.
struct TDeflatedBand {
  TEncodedPng::Piece piece;
  uint32_t adler = 0;
  size_t filteredBytes = 0;
};

// One band as an encoding left it for the next.
struct TPngBand {
  std::vector<uint8_t> rows;  // the raw rows it was made from, after the row above (which its filters read)
  TDeflatedBand deflated;
};

// What one encoding leaves for the next encoding of a picture of the same size
// and format, so that after a small change only the bands whose rows changed
// are filtered and deflated again. Costs a copy of the raw pixels.
struct TPngBandMemory {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::RGBA8888;
  int level = -1;
  std::vector<TPngBand> bands;
};

// The source's rows, encoded as EncodePngInBands encodes a pixmap's. Nothing
// for a source without rows or when the compressor fails.
std::optional<TEncodedPng> EncodePngInBands(const TRowSource& source, int level, TPngBandMemory* memory = nullptr);

// The pixmap as WritePng would encode it, its rows cut into bands of about a
// megabyte that are filtered and deflated on all cores and joined into one zlib
// stream: the same pixels, the PNG a fraction of a percent larger than one
// deflate pass over the whole. level is zlib's, clamped to 0..9. Nothing for an
// empty pixmap or when the compressor fails.
// With memory, bands whose rows are those it holds are taken from it, and the
// others are left in it.
std::optional<TEncodedPng> EncodePngInBands(const TPixmap& pixmap, int level, TPngBandMemory* memory = nullptr);

}  // namespace tessarin
