/*
 * A mouse-tracking child of the panel that paints by handing its painter to the view's
 * PaintCanvas.
 */
#include "app/tex_canvas.h"

#include <QPainter>

#include "app/tex_view.h"

namespace tessarin {

TCanvas::TCanvas(TView& view, QWidget& panel) : QWidget(&panel), view_(view) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  view_.PaintCanvas(painter);
}

}  // namespace tessarin
