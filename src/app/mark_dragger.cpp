/*
 * Lets the user drag the marked entry's pivot and nine-slice borders by filtering the canvas's
 * mouse events ahead of the texture area. A plain left press near a handle records the entry, the
 * handle and the marks at the start of the drag. Each following move puts the dragged marks in the
 * view and repaints it. The left release clears the drag and writes any changed pivot or
 * nine-slice to the document. While no drag is on, moves only set the pointer shape.
 */
#include "app/mark_dragger.h"

#include <QMouseEvent>

#include "app/tex_canvas.h"

namespace tessarin {
namespace {

// For a turned entry the side handles swap pointer axes: Left and Right get the vertical resize
// pointer, Top and Bottom the horizontal one.
Qt::CursorShape PointerFor(TMarkHandle handle, bool turned) {
  switch (handle) {
    case TMarkHandle::Pivot: return Qt::SizeAllCursor;
    case TMarkHandle::Left:
    case TMarkHandle::Right: return turned ? Qt::SizeVerCursor : Qt::SizeHorCursor;
    case TMarkHandle::Top:
    case TMarkHandle::Bottom: return turned ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

TMarkDragger::TMarkDragger(TDocument& document, TView& view) : QObject(view.canvas), document_(document), view_(view) {
  // Filters installed later see events first: this one goes before the texture area's.
  view_.canvas->installEventFilter(this);
}

// Divides by the zoom: at zoom 2, canvas point (10, 7) is texture point (5, 3.5).
TPointF TMarkDragger::TexturePoint(const QPointF& canvasPoint) const {
  return {canvasPoint.x() / view_.Zoom(), canvasPoint.y() / view_.Zoom()};
}

bool TMarkDragger::Press(const QPointF& at) {
  const RectPtr entry = MarkedEntry(document_.Sheet());
  if (!entry) return false;
  const TMarks marks = TMarks::Of(*entry);
  // Dividing the reach by the zoom keeps it at kReach canvas pixels; at zoom 4 a press must come
  // within 1.25 texture units of a mark.
  const TMarkHandle handle = HandleAt(*entry, marks, TexturePoint(at), kReach / view_.Zoom());
  if (handle == TMarkHandle::None) return false;
  entry_ = entry;
  handle_ = handle;
  start_ = marks;
  view_.draggedMarks = marks;
  return true;
}

void TMarkDragger::Move(const QPointF& at) {
  view_.draggedMarks = DraggedTo(*entry_, start_, handle_, TexturePoint(at));
  view_.Flip();
}

void TMarkDragger::Release() {
  // Falls back to the start marks, which makes both comparisons below equal so the document is
  // left unchanged.
  const TMarks dragged = view_.draggedMarks.value_or(start_);
  // The drag ends before the document changes, so later moves only update the pointer.
  const RectPtr entry = std::exchange(entry_, nullptr);
  view_.draggedMarks.reset();
  // The whole drag is one step, whichever mark it moved.
  if (dragged.pivot != start_.pivot) document_.SetPivot(entry, dragged.pivot);
  if (dragged.nineSlice != start_.nineSlice) document_.SetNineSlice(entry, dragged.nineSlice);
  view_.Flip();
}

void TMarkDragger::ShowPointer(const QPointF& at) {
  const RectPtr entry = MarkedEntry(document_.Sheet());
  const TMarkHandle handle =
      entry ? HandleAt(*entry, TMarks::Of(*entry), TexturePoint(at), kReach / view_.Zoom()) : TMarkHandle::None;
  if (handle == TMarkHandle::None) {
    view_.canvas->unsetCursor();
  } else {
    view_.canvas->setCursor(PointerFor(handle, entry->turned));
  }
}

bool TMarkDragger::eventFilter(QObject*, QEvent* event) {
  const QEvent::Type type = event->type();
  // Only mouse events may be taken as QMouseEvent; the filter sees every event.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  switch (type) {
    case QEvent::MouseButtonPress:
      // True only when a handle was hit; any other press, including one with a modifier, goes on
      // to the texture area.
      return mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier && Press(mouse->position());
    case QEvent::MouseMove:
      if (!entry_) {
        ShowPointer(mouse->position());
        return false;
      }
      Move(mouse->position());
      return true;
    case QEvent::MouseButtonRelease:
      // A release of another button during a drag is passed on, and the drag continues.
      if (!entry_ || mouse->button() != Qt::LeftButton) return false;
      Release();
      return true;
    default:
      return false;
  }
}

}  // namespace tessarin
