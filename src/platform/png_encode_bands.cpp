#include "platform/png_encode_bands.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/deflate_join.h"
#include "platform/png_encode_parts.h"
#include "platform/png_filter.h"
#include "support/ordered_parallel.h"

namespace tessarin {
namespace {

// Bands of about this many raw bytes: enough that the window lost at each band's
// start costs a fraction of a percent, few enough that both cores stay busy.
constexpr size_t kBandBytes = size_t{1} << 20;

// One band's share of the zlib stream: raw deflate blocks ending on a byte
// boundary, and the Adler-32 and length of the filtered bytes they hold.
struct DeflatedBand {
  std::vector<uint8_t> blocks;
  uint32_t adler = 0;
  size_t filteredBytes = 0;
  bool ok = false;
};

// The data as raw deflate blocks by libdeflate. A band that is not the last is
// left open, so that the next band's blocks can follow it as they are.
bool DeflateBlocks(const std::vector<uint8_t>& data, int level, bool last, std::vector<uint8_t>& out) {
  const CompressorPtr compressor(libdeflate_alloc_compressor(DeflateLevel(level)));
  if (!compressor) return false;
  out.resize(libdeflate_deflate_compress_bound(compressor.get(), data.size()));
  const size_t size = libdeflate_deflate_compress(compressor.get(), data.data(), data.size(), out.data(), out.size());
  if (size == 0) return false;
  out.resize(size);
  return last || OpenDeflateStream(out);
}

class BandEncoder {
 public:
  BandEncoder(const TPixmap& pixels, int level)
      : pixels_(pixels),
        level_(level),
        rowBytes_(static_cast<size_t>(pixels.Width()) * BytesPerPixel(pixels.Format())),
        bandRows_(static_cast<int>(std::max<size_t>(1, kBandBytes / rowBytes_))),
        noRowAbove_(rowBytes_) {}

  size_t BandCount() const { return static_cast<size_t>((pixels_.Height() + bandRows_ - 1) / bandRows_); }

  // The band's rows, each its filter byte and filtered bytes, deflated.
  DeflatedBand Deflate(size_t band) const {
    const int top = static_cast<int>(band) * bandRows_;
    const int bottom = std::min(pixels_.Height(), top + bandRows_);
    std::vector<uint8_t> filtered((rowBytes_ + 1) * static_cast<size_t>(bottom - top));
    const int bpp = BytesPerPixel(pixels_.Format());
    for (int y = top; y < bottom; ++y) {
      const uint8_t* prior = y > 0 ? pixels_.Row(y - 1) : noRowAbove_.data();
      FilterRow(pixels_.Row(y), prior, rowBytes_, bpp, filtered.data() + (rowBytes_ + 1) * (y - top));
    }
    DeflatedBand result;
    result.filteredBytes = filtered.size();
    result.adler = libdeflate_adler32(1, filtered.data(), filtered.size());
    result.ok = DeflateBlocks(filtered, level_, band + 1 == BandCount(), result.blocks);
    return result;
  }

 private:
  const TPixmap& pixels_;
  int level_;
  size_t rowBytes_;
  int bandRows_;
  std::vector<uint8_t> noRowAbove_;
};

// The two bytes that open a zlib stream of deflate data with a 32 KB window,
// with the level hint readers may show.
std::array<uint8_t, 2> ZlibHeader(int level) {
  const int hint = level <= 1 ? 0 : level <= 5 ? 1 : level == 6 ? 2 : 3;
  constexpr int kMethod = 0x78;
  int flags = hint << 6;
  flags += 31 - (kMethod * 256 + flags) % 31;
  return {static_cast<uint8_t>(kMethod), static_cast<uint8_t>(flags)};
}

// The zlib stream: header, the bands' blocks in order and the Adler-32 of all
// filtered bytes, combined from the bands'.
std::optional<TEncodedPng> Join(const TPixmap& pixels, int level, const std::vector<DeflatedBand>& bands) {
  size_t size = 2 + 4;
  for (const DeflatedBand& band : bands) size += band.blocks.size();
  std::unique_ptr<uint8_t[]> stream(new uint8_t[size]);
  const std::array<uint8_t, 2> header = ZlibHeader(level);
  std::copy(header.begin(), header.end(), stream.get());
  size_t at = header.size();
  uLong adler = adler32(0, nullptr, 0);
  for (const DeflatedBand& band : bands) {
    std::memcpy(stream.get() + at, band.blocks.data(), band.blocks.size());
    at += band.blocks.size();
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredBytes));
  }
  for (int shift = 24; shift >= 0; shift -= 8) stream[at++] = static_cast<uint8_t>(adler >> shift);
  return TEncodedPng(PngHeader(pixels), std::move(stream), size);
}

std::optional<TEncodedPng> EncodeBands(const TPixmap& pixels, int level) {
  const BandEncoder encoder(pixels, level);
  std::vector<DeflatedBand> bands;
  bool ok = true;
  ProduceInOrder(
      encoder.BandCount(), [&](size_t band) { return encoder.Deflate(band); },
      [&](size_t, DeflatedBand band) {
        ok = band.ok;
        bands.push_back(std::move(band));
        return ok;
      });
  if (!ok) return std::nullopt;
  return Join(pixels, level, bands);
}

}  // namespace

std::optional<TEncodedPng> EncodePngInBands(const TPixmap& pixmap, int level) {
  if (pixmap.Empty()) return std::nullopt;
  const int zlibLevel = std::clamp(level, 0, 9);
  if (pixmap.Format() == PngPixelFormat(pixmap.Format())) return EncodeBands(pixmap, zlibLevel);
  return EncodeBands(pixmap.Convert(PngPixelFormat(pixmap.Format())), zlibLevel);
}

}  // namespace tessarin
