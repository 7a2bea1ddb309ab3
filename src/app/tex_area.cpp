/*
 * Connects the texture view's widgets to the rest of the program. The constructor builds the
 * TView, then filters events on its panel and canvas. Panel resizes recentre the canvas or keep
 * its scrolled place, and pointer moves over the canvas highlight the hovered entry and show its
 * status text. Presses become CanvasPressed in texture pixels, and wheel turns either zoom (with
 * Control) or scroll. Scrollbar values feed Show as negated canvas places, and Fit keeps each
 * placement either centred or flush with the panel's edges. Zooming keeps the texture point under
 * an anchor fixed and emits ZoomChanged.
 */
#include "app/tex_area.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

#include "app/tex_canvas.h"
#include "pack/pack_run.h"
#include "sheet/status_text.h"

namespace tessarin {

TTexArea::TTexArea(TSheet& sheet, QWidget& host, QStatusBar& statusLine)
    : QObject(&host), sheet_(sheet), statusLine_(statusLine) {
  view_ = std::make_unique<TView>(*this, sheet, host);
  view_->panel->installEventFilter(this);
  view_->canvas->installEventFilter(this);
  // A slider value v places the canvas at -v on its axis and leaves the other axis where it is;
  // the sliders' own update blocks their signals, so Show does not call back into itself.
  connect(view_->hSlider, &QScrollBar::valueChanged, this, [this](int value) { Show(-value, view_->canvas->y()); });
  connect(view_->vSlider, &QScrollBar::valueChanged, this, [this](int value) { Show(view_->canvas->x(), -value); });
}

TTexArea::~TTexArea() = default;

// The frame holds only the visible texture, which depends on the canvas position, so a move needs
// it drawn anew.
void TTexArea::Place(int x, int y) {
  view_->canvas->move(x, y);
  view_->Invalidate();
}

void TTexArea::Resize(int w, int h) {
  // Spacing is read only here, so a changed Spacing option takes effect at the next Resize.
  view_->atlas = TAtlas::Create(w, h, view_->options.GetInt("Spacing"));
  view_->SetCanvasTexture(w, h);
  // A texture larger than the panel starts at its top-left corner, where packing begins.
  const QSize canvas = view_->CanvasSize();
  // Fit(0, 512, 300) keeps 0 within -212..0, so a large canvas starts at its corner; a 200-wide
  // canvas in a 300-wide panel centres at 150 - 100 = 50.
  Place(Fit(0, canvas.width(), view_->panel->width()), Fit(0, canvas.height(), view_->panel->height()));
  view_->Draw(true);
  view_->UpdateSliders(true);
}

void TTexArea::Show(int x, int y) {
  Place(x, y);
  view_->Draw(true);
  view_->UpdateSliders(true);
}

int TTexArea::Pack() { return tessarin::Pack(sheet_, view_->atlas); }

int TTexArea::Fit(int place, int canvasLength, int panelLength) {
  // Each half is taken separately, so odd lengths lean top-left: panel 301 and canvas 100 give 150
  // - 50 = 100.
  if (canvasLength <= panelLength) return panelLength / 2 - canvasLength / 2;
  // The place lies between panelLength - canvasLength (far edge flush) and 0 (near edge flush), so
  // no empty strip shows beside a canvas larger than the panel.
  return std::clamp(place, panelLength - canvasLength, 0);
}

QPoint TTexArea::PanelCentre() const { return QPoint(view_->panel->width() / 2, view_->panel->height() / 2); }

void TTexArea::SetZoom(double factor, const QPoint& anchor) {
  // Factors are pulled into 1/32..8, and an unchanged zoom returns before any redraw or signal.
  factor = std::clamp(factor, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
  if (factor == view_->Zoom()) return;
  // The texture point under the anchor, measured with the old zoom; it must be taken before
  // view_->SetZoom changes the zoom.
  const QPointF texturePoint = QPointF(anchor - view_->canvas->pos()) / view_->Zoom();
  view_->SetZoom(factor);
  const QSize canvas = view_->CanvasSize();
  // At zoom 1 with the canvas at 0,0, anchor 100,100 is texture point 100,100; at zoom 2 that
  // point lies 200,200 into the canvas, so the canvas goes to -100,-100 before Fit keeps it
  // inside.
  const QPoint place = anchor - (texturePoint * factor).toPoint();
  Show(Fit(place.x(), canvas.width(), view_->panel->width()), Fit(place.y(), canvas.height(), view_->panel->height()));
  // Show drew a clean frame, so forgetting the entry makes the next move over it paint the
  // highlight again.
  lastRect.reset();
  emit ZoomChanged(factor);
}

void TTexArea::StepZoom(int steps, const QPoint& anchor) {
  const double zoom = view_->Zoom();
  // The first step not below the zoom: the current step when the zoom is one, else the next larger
  // step.
  long at = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom) - std::begin(kZoomSteps);
  const long last = static_cast<long>(std::size(kZoomSteps)) - 1;
  // Between steps, at already points one step up, so it backs off one for steps > 0; at zoom 1.2,
  // at points to 1.5, so +1 backs off to 1 and lands on 1.5, while -1 goes from 1.5 to 1.
  if (steps > 0 && at <= last && kZoomSteps[at] != zoom) --at;
  SetZoom(kZoomSteps[std::clamp(at + steps, 0L, last)], anchor);
}

void TTexArea::ZoomToFit() {
  const QSize panel = view_->panel->size();
  // max(1, ...) keeps an empty texture from dividing by zero; the smaller ratio may fall between
  // steps, and SetZoom only clamps it.
  const double across = static_cast<double>(panel.width()) / std::max(1, GetTexWidth());
  const double down = static_cast<double>(panel.height()) / std::max(1, GetTexHeight());
  SetZoom(std::min(across, down), PanelCentre());
}

void TTexArea::Hover(const QPoint& texturePoint) {
  RectPtr entry = sheet_.EntryAt(texturePoint.x(), texturePoint.y());
  // Only a change of entry redraws: a clean frame without flipping, the entry drawn over it, then
  // a single flip, so moves within one entry cost nothing.
  if (entry && entry != lastRect) {
    view_->Draw(false);
    const bool transparent = view_->options.GetBool("Transparent Background") != 0;
    view_->DrawOnFrame([&](DrawSurface& surface) { entry->DrawOver(surface, transparent); });
    view_->Flip();
    lastRect = entry;
    statusLine_.showMessage(QString::fromStdString(HoverStatusText(*entry)));
  } else if (!entry && lastRect) {
    view_->Draw(true);
    lastRect.reset();
  }
}

void TTexArea::PointerOffCanvas() {
  view_->Draw(true);
  lastRect.reset();
}

void TTexArea::WindowSized() {
  const QSize canvas = view_->CanvasSize();
  const QSize panel = view_->panel->size();
  // A canvas that fits is recentred; otherwise it stays where its scrollbar puts it, since the
  // slider value is minus the canvas position.
  const int x = canvas.width() <= panel.width() ? panel.width() / 2 - canvas.width() / 2 : -view_->hSlider->value();
  const int y = canvas.height() <= panel.height() ? panel.height() / 2 - canvas.height() / 2 : -view_->vSlider->value();
  Place(x, y);
  // The scrollbars' visible amount follows the panel's new size.
  view_->UpdateSliders(true);
}

bool TTexArea::Wheel(QWheelEvent& event, const QPoint& panelPoint) {
  if (event.modifiers() & Qt::ControlModifier) {
    // One step per 120 units of angle delta; integer division makes smaller deltas 0 steps, which
    // are still consumed.
    const int steps = event.angleDelta().y() / 120;
    if (steps != 0) StepZoom(steps, panelPoint);
    return true;
  }
  // A plain wheel scrolls, as users expect of a view with scrollbars; Shift scrolls sideways.
  QScrollBar* slider = event.modifiers() & Qt::ShiftModifier ? view_->hSlider : view_->vSlider;
  // The scrollbar's value change then moves the canvas through the connections made in the
  // constructor.
  QApplication::sendEvent(slider, &event);
  return true;
}

bool TTexArea::eventFilter(QObject* watched, QEvent* event) {
  const bool onCanvas = watched == view_->canvas;
  switch (event->type()) {
    case QEvent::Resize:
      if (watched == view_->panel) WindowSized();
      break;
    case QEvent::MouseMove: {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      // A move over the canvas is the canvas's alone; it must not reach the panel as well.
      if (onCanvas) {
        Hover(view_->TexturePoint(at));
        return true;
      }
      // A move over the bare panel redraws the frame on every such move and forgets the hovered
      // entry.
      PointerOffCanvas();
      break;
    }
    case QEvent::MouseButtonPress:
      if (onCanvas) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint point = view_->TexturePoint(press->position().toPoint());
        emit CanvasPressed(press->button(), press->modifiers(), point.x(), point.y());
        return true;
      }
      break;
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      // Canvas positions are shifted by the canvas's place into panel coordinates, which the zoom
      // anchor expects.
      const QPoint at = wheel->position().toPoint() + (onCanvas ? view_->canvas->pos() : QPoint());
      return Wheel(*wheel, at);
    }
    default:
      break;
  }
  return false;
}

}  // namespace tessarin
