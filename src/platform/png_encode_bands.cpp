#include "platform/png_encode_bands.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/byte_arena.h"
#include "platform/deflate_join.h"
#include "platform/png_encode_parts.h"
#include "platform/png_filter.h"
#include "support/ordered_parallel.h"

namespace tessarin {
namespace {

// Bands of about this many raw bytes: enough that the window lost at each band's
// start costs a fraction of a percent, few enough that both cores stay busy.
constexpr size_t kBandBytes = size_t{1} << 20;

// The two bytes that open a zlib stream of deflate data with a 32 KB window,
// with the level hint readers may show.
std::array<uint8_t, 2> ZlibHeader(int level) {
  const int hint = level <= 1 ? 0 : level <= 5 ? 1 : level == 6 ? 2 : 3;
  constexpr int kMethod = 0x78;
  int flags = hint << 6;
  flags += 31 - (kMethod * 256 + flags) % 31;
  return {static_cast<uint8_t>(kMethod), static_cast<uint8_t>(flags)};
}

constexpr size_t kAdlerBytes = 4;

// What a thread reuses from band to band (and keeps while it lives, a few
// megabytes): fresh memory costs a page fault per 4 KB on first touch, which on
// virtual machines costs more than filling it.
struct BandScratch {
  std::vector<uint8_t> filtered;
  std::vector<uint8_t> blocks;
  CompressorPtr compressor;
  int level = -1;
};

class BandEncoder {
 public:
  BandEncoder(const TRowSource& source, int level, TPngBandMemory* memory, TByteArena& pieces)
      : source_(source),
        level_(level),
        rowBytes_(static_cast<size_t>(source.width) * BytesPerPixel(source.format)),
        bandRows_(static_cast<int>(std::max<size_t>(1, kBandBytes / rowBytes_))),
        noRowAbove_(rowBytes_),
        memory_(memory),
        pieces_(pieces) {
    if (memory_) Prepare(*memory_);
  }

  size_t BandCount() const { return static_cast<size_t>((source_.height + bandRows_ - 1) / bandRows_); }

  // The band's rows, each its filter byte and filtered bytes, deflated, or as
  // the memory holds them when they did not change; nothing when the compressor fails.
  std::optional<TDeflatedBand> Deflate(size_t band) const {
    const auto [first, end] = SourceRows(band);
    const TPixmap rows = source_.rows(first, end);
    if (memory_ && SameRows(rows, memory_->bands[band].rows)) return memory_->bands[band].deflated;
    thread_local BandScratch scratch;
    Filter(band, rows, scratch.filtered);
    if (!DeflateBlocks(scratch, band + 1 == BandCount())) return std::nullopt;
    TDeflatedBand result;
    result.filteredBytes = scratch.filtered.size();
    result.adler = libdeflate_adler32(1, scratch.filtered.data(), scratch.filtered.size());
    result.piece = Piece(band, scratch.blocks);
    // Each band is one thread's alone, so the memory needs no lock.
    if (memory_) memory_->bands[band] = TPngBand{RawRows(rows), result};
    return result;
  }

 private:
  // Forgets what an encoding of another shape left.
  void Prepare(TPngBandMemory& memory) const {
    const bool same = memory.width == source_.width && memory.height == source_.height &&
                      memory.format == source_.format && memory.level == level_;
    if (same) return;
    memory = TPngBandMemory{source_.width, source_.height, source_.format, level_, {}};
    memory.bands.resize(BandCount());
  }

  // The rows a band's filtered bytes are made from: its own and the one above.
  std::pair<int, int> SourceRows(size_t band) const {
    const int top = static_cast<int>(band) * bandRows_;
    return {std::max(0, top - 1), std::min(source_.height, top + bandRows_)};
  }

  std::vector<uint8_t> RawRows(const TPixmap& rows) const {
    std::vector<uint8_t> raw(rowBytes_ * static_cast<size_t>(rows.Height()));
    for (int y = 0; y < rows.Height(); ++y) std::copy_n(rows.Row(y), rowBytes_, raw.data() + rowBytes_ * y);
    return raw;
  }

  bool SameRows(const TPixmap& rows, const std::vector<uint8_t>& raw) const {
    if (raw.size() != rowBytes_ * static_cast<size_t>(rows.Height())) return false;
    for (int y = 0; y < rows.Height(); ++y) {
      if (!std::equal(rows.Row(y), rows.Row(y) + rowBytes_, raw.data() + rowBytes_ * y)) return false;
    }
    return true;
  }

  // Filters the band's rows, the last of rows; the row above them, when there
  // is one, is rows' first.
  void Filter(size_t band, const TPixmap& rows, std::vector<uint8_t>& filtered) const {
    const int above = band == 0 ? 0 : 1;
    const int count = rows.Height() - above;
    filtered.resize((rowBytes_ + 1) * static_cast<size_t>(count));
    const int bpp = BytesPerPixel(source_.format);
    for (int y = 0; y < count; ++y) {
      const uint8_t* prior = y + above > 0 ? rows.Row(y + above - 1) : noRowAbove_.data();
      FilterRow(rows.Row(y + above), prior, rowBytes_, bpp, filtered.data() + (rowBytes_ + 1) * y);
    }
  }

  // The filtered rows as raw deflate blocks by libdeflate. A band that is not
  // the last is left open, so that the next band's blocks can follow it as they are.
  bool DeflateBlocks(BandScratch& scratch, bool last) const {
    if (scratch.level != level_) {
      scratch.compressor.reset(libdeflate_alloc_compressor(DeflateLevel(level_)));
      scratch.level = level_;
    }
    if (!scratch.compressor) return false;
    const std::vector<uint8_t>& data = scratch.filtered;
    scratch.blocks.resize(libdeflate_deflate_compress_bound(scratch.compressor.get(), data.size()));
    const size_t size = libdeflate_deflate_compress(scratch.compressor.get(), data.data(), data.size(),
                                                    scratch.blocks.data(), scratch.blocks.size());
    if (size == 0) return false;
    scratch.blocks.resize(size);
    return last || OpenDeflateStream(scratch.blocks);
  }

  // The band's piece of the stream: the zlib header before the first band's blocks.
  TEncodedPng::Piece Piece(size_t band, const std::vector<uint8_t>& blocks) const {
    const std::array<uint8_t, 2> header = ZlibHeader(level_);
    const size_t headerSize = band == 0 ? header.size() : 0;
    TEncodedPng::Piece piece{pieces_.Take(headerSize + blocks.size()), headerSize + blocks.size()};
    std::copy(blocks.begin(), blocks.end(), std::copy_n(header.begin(), headerSize, piece.bytes.get()));
    return piece;
  }

  const TRowSource& source_;
  int level_;
  size_t rowBytes_;
  int bandRows_;
  std::vector<uint8_t> noRowAbove_;
  TPngBandMemory* memory_;
  TByteArena& pieces_;
};

// The last band's piece followed by the stream's closing Adler-32, most
// significant byte first: a copy, as a kept piece is never changed.
TEncodedPng::Piece ClosedPiece(const TEncodedPng::Piece& last, uLong adler) {
  TEncodedPng::Piece piece{std::shared_ptr<uint8_t[]>(new uint8_t[last.size + kAdlerBytes]), last.size + kAdlerBytes};
  uint8_t* at = std::copy_n(last.bytes.get(), last.size, piece.bytes.get());
  for (size_t i = 0; i < kAdlerBytes; ++i) at[i] = static_cast<uint8_t>(adler >> (8 * (kAdlerBytes - 1 - i)));
  return piece;
}

}  // namespace

std::optional<TEncodedPng> EncodePngInBands(const TRowSource& source, int level, TPngBandMemory* memory) {
  if (source.width < 1 || source.height < 1) return std::nullopt;
  const int zlibLevel = std::clamp(level, 0, 9);
  TByteArena pieces;
  const BandEncoder encoder(source, zlibLevel, memory, pieces);
  std::vector<TEncodedPng::Piece> stream;
  uLong adler = adler32(0, nullptr, 0);
  bool ok = true;
  ProduceInOrder(
      encoder.BandCount(), [&](size_t band) { return encoder.Deflate(band); },
      [&](size_t, std::optional<TDeflatedBand> band) {
        ok = band.has_value();
        if (!ok) return false;
        adler = adler32_combine(adler, band->adler, static_cast<z_off_t>(band->filteredBytes));
        stream.push_back(std::move(band->piece));
        return true;
      });
  if (!ok) return std::nullopt;
  stream.back() = ClosedPiece(stream.back(), adler);
  return TEncodedPng(PngHeader(source.width, source.height, source.format), std::move(stream));
}

std::optional<TEncodedPng> EncodePngInBands(const TPixmap& pixmap, int level, TPngBandMemory* memory) {
  const PixelFormat format = PngPixelFormat(pixmap.Format());
  const TPixmap pixels = pixmap.Format() == format ? pixmap : pixmap.Convert(format);
  const TRowSource source{pixels.Width(), pixels.Height(), format,
                          [&pixels](int first, int end) { return pixels.Window(0, first, pixels.Width(), end - first); }};
  return EncodePngInBands(source, level, memory);
}

}  // namespace tessarin
