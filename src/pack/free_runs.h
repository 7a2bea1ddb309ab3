#pragma once

#include <cstdint>

#include "pack/cell_bits.h"

namespace tessarin {

// Sets the bits of the columns outside [c0, c1), c0 < c1, in the words that hold
// that range (word i holds columns 64 i to 64 i + 63), so that a run search over
// the words stops at the range's ends.
inline void FenceColumns(uint64_t* words, int c0, int c1) {
  if ((c0 & 63) != 0) words[c0 >> 6] |= BitRange(0, c0 & 63);
  if ((c1 & 63) != 0) words[(c1 - 1) >> 6] |= ~BitRange(0, c1 & 63);
}

// Calls visit(a, b) for each maximal run [a, b) of zero (free) bits inside the
// columns [c0, c1), c0 < c1, of fenced words; stops and returns true as soon as
// visit returns true.
template <typename Visit>
bool ForEachFreeRun(const uint64_t* words, int c0, int c1, Visit visit) {
  const int last = (c1 - 1) >> 6;
  for (int x = c0; x < c1;) {
    int i = x >> 6;
    uint64_t free = ~words[i] & (~uint64_t{0} << (x & 63));
    while (free == 0) {
      if (++i > last) return false;
      free = ~words[i];
    }
    const int a = i * 64 + __builtin_ctzll(free);
    uint64_t taken = words[i] & (~uint64_t{0} << (a & 63));
    while (taken == 0 && ++i <= last) taken = words[i];
    const int b = i > last ? c1 : i * 64 + __builtin_ctzll(taken);
    if (visit(a, b)) return true;
    x = b;
  }
  return false;
}

}  // namespace tessarin
