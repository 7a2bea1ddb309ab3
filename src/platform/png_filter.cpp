#include "platform/png_filter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace tessarin {
namespace {

enum Filter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// The predictor written without branches on the bytes, so that the compiler
// can keep the row loop straight: p - left = up - upLeft, and so on.
uint8_t PaethPredictor(int left, int up, int upLeft) {
  const int pa = std::abs(up - upLeft), pb = std::abs(left - upLeft), pc = std::abs(left + up - 2 * upLeft);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft);
}

// The filtered value of byte i.
uint8_t Filtered(Filter filter, const uint8_t* row, const uint8_t* prior, size_t i, size_t bpp) {
  const int left = i >= bpp ? row[i - bpp] : 0;
  const int upLeft = i >= bpp ? prior[i - bpp] : 0;
  switch (filter) {
    case kNone: return row[i];
    case kSub: return static_cast<uint8_t>(row[i] - left);
    case kUp: return static_cast<uint8_t>(row[i] - prior[i]);
    case kAverage: return static_cast<uint8_t>(row[i] - (left + prior[i]) / 2);
    case kPaeth: return static_cast<uint8_t>(row[i] - PaethPredictor(left, prior[i], upLeft));
  }
  return row[i];
}

// The whole row through one filter: a loop per filter, with the first pixel
// (which has no left neighbour) apart, so the loops carry no test per byte.
void Apply(Filter filter, const uint8_t* row, const uint8_t* prior, size_t rowBytes, size_t bpp, uint8_t* out) {
  const size_t head = std::min(bpp, rowBytes);
  for (size_t i = 0; i < head; ++i) out[i] = Filtered(filter, row, prior, i, bpp);
  switch (filter) {
    case kNone: std::memcpy(out + head, row + head, rowBytes - head); return;
    case kSub:
      for (size_t i = head; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(row[i] - row[i - bpp]);
      return;
    case kUp:
      for (size_t i = head; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(row[i] - prior[i]);
      return;
    case kAverage:
      for (size_t i = head; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(row[i] - (row[i - bpp] + prior[i]) / 2);
      return;
    case kPaeth:
      for (size_t i = head; i < rowBytes; ++i) {
        out[i] = static_cast<uint8_t>(row[i] - PaethPredictor(row[i - bpp], prior[i], prior[i - bpp]));
      }
      return;
  }
}

// Every eighth pixel's bytes tell the filters apart almost as well as the whole row.
constexpr size_t kSampleStep = 8;

Filter ChooseFilter(const uint8_t* row, const uint8_t* prior, size_t rowBytes, size_t bpp) {
  std::array<uint64_t, 5> cost{};
  for (size_t start = 0; start < rowBytes; start += kSampleStep * bpp) {
    for (size_t i = start; i < start + bpp; ++i) {
      for (uint8_t f = kNone; f <= kPaeth; ++f) {
        cost[f] += static_cast<uint64_t>(std::abs(static_cast<int8_t>(Filtered(Filter(f), row, prior, i, bpp))));
      }
    }
  }
  Filter best = kNone;
  for (uint8_t f = kSub; f <= kPaeth; ++f) {
    if (cost[f] < cost[best]) best = Filter(f);
  }
  return best;
}

}  // namespace

void FilterRow(const uint8_t* row, const uint8_t* prior, size_t rowBytes, int bpp, uint8_t* out) {
  const auto pixelBytes = static_cast<size_t>(bpp);
  const Filter filter = ChooseFilter(row, prior, rowBytes, pixelBytes);
  out[0] = filter;
  Apply(filter, row, prior, rowBytes, pixelBytes, out + 1);
}

}  // namespace tessarin
