/*
 * Bold's pixel step: loads one source pixel and max-merges it into its four edge neighbours.
 */
#include "effects/bold_filter.h"

namespace tessarin {

void TBoldFilter::Filter(int x, int y) {
  GetRGBA(SafeReadPixel(currentpm, x, y), r, g, b, a);
  SpreadTo(x, y - 1);
  SpreadTo(x + 1, y);
  SpreadTo(x, y + 1);
  SpreadTo(x - 1, y);
}

}  // namespace tessarin
