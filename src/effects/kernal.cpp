/*
 * Builds a kernel. A zero divisor becomes the weights' sum, and 1 when that sum is zero.
 */
#include "effects/kernal.h"

namespace tessarin {

TKernal TKernal::Create(const std::array<float, 9>& weights, float divisor) {
  TKernal kernel;
  kernel.kernal = weights;
  if (divisor == 0) {
    for (const float w : weights) divisor += w;
  }
  // EdgeDetect's weights sum to 0, so it divides by 1.
  kernel.weight = divisor == 0 ? 1.0f : divisor;
  return kernel;
}

}  // namespace tessarin
