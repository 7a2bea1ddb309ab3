/*
 * A sunken, framed swatch whose background shows the stored colour through the palette's Window
 * role. A mouse release opens the colour requester; when the user picks a colour, the swatch
 * repaints and emits ColorChanged.
 */
#include "app/color_panel.h"

#include <QMouseEvent>

namespace tessarin {

TColorPanel::TColorPanel(QWidget& parent, const QRect& rect, Requesters& requesters, std::array<int, 3> colour)
    : QFrame(&parent), requesters_(requesters), colour_(colour) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  // Without auto-fill, the Window colour set in SetColor would not be painted as the background.
  setAutoFillBackground(true);
  setCursor(Qt::PointingHandCursor);
  setGeometry(rect);
  SetColor(colour);
}

void TColorPanel::SetColor(std::array<int, 3> colour) {
  colour_ = colour;
  QPalette swatch = palette();
  swatch.setColor(QPalette::Window, QColor(colour[0], colour[1], colour[2]));
  setPalette(swatch);
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const auto chosen = requesters_.RequestColor({colour_[0], colour_[1], colour_[2]});
  // A cancelled requester leaves the colour as it was and emits nothing; SetColor on its own never
  // emits ColorChanged.
  if (!chosen) return;
  SetColor({chosen->r, chosen->g, chosen->b});
  emit ColorChanged();
}

}  // namespace tessarin
