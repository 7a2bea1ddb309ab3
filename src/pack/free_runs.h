#pragma once

#include <cstdint>

#include "pack/cell_bits.h"

namespace tessarin {

// Calls visit(a, b) for each maximal run [a, b) of free (zero) bits inside the
// columns [c0, c1), c0 < c1, where wordAt(i) gives the occupancy of columns
// 64 i to 64 i + 63; the columns outside [c0, c1) count as occupied. Stops and
// returns true as soon as visit returns true.
template <typename WordAt, typename Visit>
bool ForEachFreeRun(int c0, int c1, WordAt wordAt, Visit visit) {
  const int first = c0 >> 6, last = (c1 - 1) >> 6;
  const auto occupied = [&](int i) {
    uint64_t word = wordAt(i);
    if (i == first && (c0 & 63) != 0) word |= BitRange(0, c0 & 63);
    if (i == last && (c1 & 63) != 0) word |= ~BitRange(0, c1 & 63);
    return word;
  };
  for (int x = c0; x < c1;) {
    int i = x >> 6;
    uint64_t word = occupied(i);
    uint64_t free = ~word & (~uint64_t{0} << (x & 63));
    while (free == 0) {
      if (++i > last) return false;
      word = occupied(i);
      free = ~word;
    }
    const int a = i * 64 + __builtin_ctzll(free);
    uint64_t taken = word & (~uint64_t{0} << (a & 63));
    while (taken == 0 && ++i <= last) taken = occupied(i);
    const int b = i > last ? c1 : i * 64 + __builtin_ctzll(taken);
    if (visit(a, b)) return true;
    x = b;
  }
  return false;
}

}  // namespace tessarin
