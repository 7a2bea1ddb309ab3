#include "app/window_placement.h"

#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace tessarin {
namespace {

int Right(const TWindowPlacement& r) { return r.x + r.width; }
int Bottom(const TWindowPlacement& r) { return r.y + r.height; }

// value within low..high; low when the range is empty.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

bool Contains(const TWindowPlacement& outer, const TWindowPlacement& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && Right(inner) <= Right(outer) && Bottom(inner) <= Bottom(outer);
}

bool Overlaps(const TWindowPlacement& a, const TWindowPlacement& b) {
  return a.x < Right(b) && b.x < Right(a) && a.y < Bottom(b) && b.y < Bottom(a);
}

// The band of the main window's frame that holds its title, menu bar and toolbars.
TWindowPlacement Bars(const TMainFrame& main) {
  return {main.frame.x, main.frame.y, main.frame.width, main.barsBottom - main.frame.y};
}

// At x beside the main window, top edges level, slid onto the screen; when
// sliding takes it over the main window's bars, just below them instead.
TWindowPlacement AtSide(const TMainFrame& main, int x, int width, int height, const TWindowPlacement& screen) {
  const int y = Clamp(main.frame.y, screen.y, Bottom(screen) - height);
  TWindowPlacement place{Clamp(x, screen.x, Right(screen) - width), y, width, height};
  if (Overlaps(place, Bars(main))) place.y = main.barsBottom;
  return place;
}

// How much of the main window the place hides, in square pixels.
int64_t Covered(const TMainFrame& main, const TWindowPlacement& place) {
  const int64_t across = std::min(Right(place), Right(main.frame)) - std::max(place.x, main.frame.x);
  const int64_t down = std::min(Bottom(place), Bottom(main.frame)) - std::max(place.y, main.frame.y);
  return std::max<int64_t>(across, 0) * std::max<int64_t>(down, 0);
}

// Centred over what the main window shows below its bars; on the screen across,
// and down from the bars only as far as the screen allows.
TWindowPlacement OverClient(const TMainFrame& main, int width, int height, const TWindowPlacement& screen) {
  const int x = Clamp(main.frame.x + (main.frame.width - width) / 2, screen.x, Right(screen) - width);
  const int below = Bottom(main.frame) - main.barsBottom;
  return {x, Clamp(main.barsBottom + (below - height) / 2, main.barsBottom, Bottom(screen) - height), width, height};
}

}  // namespace

TWindowPlacement MainWindowPlacement(std::optional<TDesktopSize> desktop) {
  if (!desktop) return {0, 0, 640, 480};
  const int w = std::min(800, desktop->width), h = std::min(600, desktop->height);
  return {desktop->width / 2 - w / 2, static_cast<int>(desktop->height / 2.5 - h / 2), w, h};
}

TWindowPlacement StartPlacement(std::optional<TWindowPlacement> left, std::optional<TDesktopSize> desktop) {
  if (!left || left->width <= 0 || left->height <= 0) return MainWindowPlacement(desktop);
  if (!desktop) return *left;
  const int across = std::min(Right(*left), desktop->width) - std::max(left->x, 0);
  const int down = std::min(Bottom(*left), desktop->height) - std::max(left->y, 0);
  return across >= kStillInSight && down >= kStillInSight ? *left : MainWindowPlacement(desktop);
}

TWindowPlacement SecondaryWindowPlacement(const TMainFrame& main, int width, int height,
                                          const TWindowPlacement& screen, TWindowSide side) {
  const auto fits = [&](const TWindowPlacement& place) {
    return Contains(screen, place) && !Overlaps(place, Bars(main));
  };
  const TWindowPlacement over = OverClient(main, width, height, screen);
  if (side == TWindowSide::Over && fits(over)) return over;
  const TWindowPlacement places[] = {AtSide(main, Right(main.frame), width, height, screen),
                                     AtSide(main, main.frame.x - width, width, height, screen), over};
  const TWindowPlacement* best = nullptr;
  for (const TWindowPlacement& place : places) {
    if (fits(place) && (best == nullptr || Covered(main, place) < Covered(main, *best))) best = &place;
  }
  if (best != nullptr) return *best;
  const int top = std::max(main.barsBottom, screen.y);
  const int w = std::min(width, screen.width), h = std::max(1, std::min(height, Bottom(screen) - top));
  return {OverClient(main, w, h, screen).x, top, w, h};
}

void PlaceByOwner(QWidget& window, TWindowSide side) {
  const QWidget* owner = window.parentWidget();
  if (owner == nullptr) return;
  const QWidget& main = *owner->window();
  // The bars end where the central widget starts; a plain window has none but its title.
  int barsBottom = main.geometry().top();
  const auto* mainWindow = qobject_cast<const QMainWindow*>(&main);
  if (mainWindow != nullptr && mainWindow->centralWidget() != nullptr) {
    barsBottom = mainWindow->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
  }
  const auto frameMargins = [](const QWidget& widget) {
    const QRect frame = widget.frameGeometry(), client = widget.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
  };
  QMargins margins = frameMargins(window);
  if (margins.isNull()) margins = frameMargins(main);  // not shown yet: its frame is not known
  if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  const QSize frameSize = window.size().grownBy(margins);
  const QRect mainFrame = main.frameGeometry();
  const QRect area = main.screen()->availableGeometry();
  const TWindowPlacement place = SecondaryWindowPlacement(
      {{mainFrame.x(), mainFrame.y(), mainFrame.width(), mainFrame.height()}, barsBottom}, frameSize.width(),
      frameSize.height(), {area.x(), area.y(), area.width(), area.height()}, side);
  if (place.width < frameSize.width() || place.height < frameSize.height()) {
    window.resize(QSize(place.width, place.height).shrunkBy(margins));
  }
  window.move(place.x, place.y);
}

}  // namespace tessarin
