#pragma once

#include <array>

namespace tessarin {

// A 3 x 3 convolution kernel: nine weights row by row from the top row, left to
// right, and the divisor of the weighted sum.
struct TKernal {
  float weight = 0;                 // the divisor
  std::array<float, 9> kernal{};   // weight i applies to (x + dx, y + dy), i = 3(dy + 1) + (dx + 1)

  // A kernel with these weights and divisor; a divisor of 0 becomes the sum of the
  // weights (added as floats, first to last), and 1 when that sum is 0 too.
  static TKernal Create(const std::array<float, 9>& weights, float divisor);
};

}  // namespace tessarin
