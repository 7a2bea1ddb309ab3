#include "app/window_placement.h"

#include <algorithm>

namespace tessarin {

TWindowPlacement MainWindowPlacement(std::optional<TDesktopSize> desktop) {
  if (!desktop) return {0, 0, 640, 480};
  const int w = std::min(800, desktop->width), h = std::min(600, desktop->height);
  return {desktop->width / 2 - w / 2, static_cast<int>(desktop->height / 2.5 - h / 2), w, h};
}

}  // namespace tessarin
