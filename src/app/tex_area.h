#pragma once

#include <QObject>
#include <QPoint>
#include <QStatusBar>
#include <memory>

#include "app/tex_view.h"
#include "sheet/sheet.h"

namespace tessarin {

// The texture area: owns the texture view, answers to its widgets' events
// (scrolling, resizing, hover, zoom) and offers resizing, scrolling, packing and
// the texture size to the rest of the program. Clicks are passed on as
// CanvasPressed; the commands decide what they do.
class TTexArea final : public QObject {
  Q_OBJECT

 public:
  // Zoom factors that the zoom steps go through; 1 is 100 %.
  static constexpr double kZoomSteps[] = {1.0 / 32, 1.0 / 16, 0.125, 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8};

  // Creates the view, which fills host; hover texts go to statusLine.
  TTexArea(TSheet& sheet, QWidget& host, QStatusBar& statusLine);
  ~TTexArea() override;

  // A new, empty atlas of w x h with the present spacing, and a canvas of that
  // size, drawn: centred on each axis where it fits the panel, else at its start.
  void Resize(int w, int h);
  // Moves the canvas to x, y inside the panel (0 or negative when scrolled) and draws.
  void Show(int x, int y);
  int GetTexWidth() const { return view_->atlas.mWidth; }
  int GetTexHeight() const { return view_->atlas.mHeight; }
  // Places every entry of the sheet anew.
  int Pack();

  TView& View() { return *view_; }
  const TView& View() const { return *view_; }

  // Zooms to factor, keeping the texture point under anchor (a point of the
  // panel) where it is; factors are kept within the first and last zoom step.
  void SetZoom(double factor, const QPoint& anchor);
  // One zoom step in or out (steps > 0 enlarges), about anchor; from a zoom
  // between steps, the first step in is the next larger one.
  void StepZoom(int steps, const QPoint& anchor);
  // The largest zoom (within the steps' range) at which the whole texture shows in the panel, centred.
  void ZoomToFit();
  // The panel's centre, the anchor of zooming by keyboard.
  QPoint PanelCentre() const;

  RectPtr lastRect;  // the entry under the pointer as the last move over the canvas found it

 Q_SIGNALS:
  // A mouse button went down on the canvas at texture pixel x, y.
  void CanvasPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  // The zoom changed to factor.
  void ZoomChanged(double factor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Hover(const QPoint& texturePoint);
  void PointerOffCanvas();
  void WindowSized();
  void Place(int x, int y);
  // The canvas position on one axis: centred when the canvas fits the panel, else the given place kept inside.
  static int Fit(int place, int canvasLength, int panelLength);
  bool Wheel(class QWheelEvent& event, const QPoint& panelPoint);

  TSheet& sheet_;
  QStatusBar& statusLine_;
  std::unique_ptr<TView> view_;
};

}  // namespace tessarin
