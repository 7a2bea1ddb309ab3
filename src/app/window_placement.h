#pragma once

#include <optional>

class QWidget;

namespace tessarin {

// A window's frame (or a screen's area) in desktop coordinates.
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

// Where the main window opens when it was left at `left` in an earlier run:
// there, when at least kStillInSight pixels of it each way are on the desktop
// (or the desktop is unknown); else, and when there was no earlier run,
// MainWindowPlacement.
TWindowPlacement StartPlacement(std::optional<TWindowPlacement> left, std::optional<TDesktopSize> desktop);
inline constexpr int kStillInSight = 48;

// The main window as the windows it owns must respect: its frame, and the
// desktop y at which its menu bar and toolbars end.
struct TMainFrame {
  TWindowPlacement frame;
  int barsBottom = 0;
};

// Where a window the main window owns opens: Beside it (tool windows and Help,
// so that the texture stays in view) or Over it (modal dialogs, which are about
// what the main window shows).
enum class TWindowSide { Beside, Over };

// Where a window owned by the main window opens, frame width x height, always
// wholly on the screen's area and off the main window's bars (its title, menu
// bar and toolbars). Beside: to its right or to its left, top edges level, slid
// onto the screen (and then below the bars if it would cover them), or else
// centred over it below the bars: whichever hides least of the main window, the
// right before the left before over it. Over: centred over the main window below
// its bars when the screen has room for that, else as Beside. When nothing
// fits, over the main window just below its bars, shrunk to the screen.
TWindowPlacement SecondaryWindowPlacement(const TMainFrame& main, int width, int height,
                                          const TWindowPlacement& screen, TWindowSide side);

// Moves (and, when the screen is too small, shrinks) a window owned by a main
// window to SecondaryWindowPlacement on the main window's screen. Before the
// window's first showing its frame is taken to be as thick as the main window's.
// Nothing for a window without an owner.
void PlaceByOwner(QWidget& window, TWindowSide side);

}  // namespace tessarin
