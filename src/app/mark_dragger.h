#pragma once

#include <QObject>
#include <QPoint>

#include "app/tex_view.h"
#include "document/document.h"
#include "sheet/mark_geometry.h"

namespace tessarin {

// Drags the marked entry's pivot and border guides on the texture canvas. It
// watches the canvas before the texture area does: a press on a mark starts a
// drag, which the view shows as it goes, and the release makes it one step of
// the document; every other event goes on to the area. The pointer shows what
// a press would drag.
class TMarkDragger final : public QObject {
 public:
  // How near (in canvas pixels, whatever the zoom) a press must be to take a mark.
  static constexpr double kReach = 5;

  TMarkDragger(TDocument& document, TView& view);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The texture point, with its fraction, under a point of the canvas.
  TPointF TexturePoint(const QPointF& canvasPoint) const;
  bool Press(const QPointF& at);
  void Move(const QPointF& at);
  void Release();
  void ShowPointer(const QPointF& at);

  TDocument& document_;
  TView& view_;
  RectPtr entry_;  // the entry being dragged on; null when no drag is on
  TMarkHandle handle_ = TMarkHandle::None;
  TMarks start_;
};

}  // namespace tessarin
