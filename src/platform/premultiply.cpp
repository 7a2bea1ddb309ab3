#include "platform/premultiply.h"

namespace tessarin {

void PremultiplyAlpha(TPixmap& pixmap) {
  if (!HasColourAndAlpha(pixmap.Format())) return;
  for (int y = 0; y < pixmap.Height(); ++y) {
    uint8_t* pixel = pixmap.Row(y);
    for (int x = 0; x < pixmap.Width(); ++x, pixel += 4) {
      // Both formats with alpha keep it in the fourth byte.
      const unsigned alpha = pixel[3];
      if (alpha == 255) continue;
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>((pixel[c] * alpha + 127) / 255);
    }
  }
}

}  // namespace tessarin
