#pragma once

#include <optional>

namespace tessarin {

struct TWindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TWindowPlacement&) const = default;
};

struct TDesktopSize {
  int width = 0;
  int height = 0;
};

// Where the main window opens: at most 800 x 600, centred across and a little
// above the middle (height / 2.5) on the desktop, halvings truncated; a desktop
// lower than the window gives a negative y, which is kept. Without a known
// desktop: 0, 0, 640 x 480.
TWindowPlacement MainWindowPlacement(std::optional<TDesktopSize> desktop);

}  // namespace tessarin
