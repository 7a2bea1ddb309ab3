/*
 * Converts a row between any two formats: it picks both formats once per row, then reads each
 * pixel as ARGB and writes it in the target format.
 */
#include "platform/pixel_formats.h"

namespace tessarin {

void ConvertRow(const uint8_t* from, PixelFormat fromFormat, uint8_t* to, PixelFormat toFormat, int count) {
  const int fromBytes = BytesPerPixel(fromFormat), toBytes = BytesPerPixel(toFormat);
  WithFormat(fromFormat, [&]<PixelFormat From>(FormatTag<From>) {
    WithFormat(toFormat, [&]<PixelFormat To>(FormatTag<To>) {
      for (int i = 0; i < count; ++i) WriteAs<To>(to + i * toBytes, ReadAs<From>(from + i * fromBytes));
    });
  });
}

}  // namespace tessarin
