/*
 * Records each child's rect together with the parent's size at the moment it is placed. On every
 * parent resize, the event filter recomputes each child from those recorded values, not from its
 * current geometry, so repeated resizes never accumulate drift.
 */
#include "app/anchored_layout.h"

#include <QEvent>

namespace tessarin {
namespace {

// One axis: the start and length of a child for a change of the parent's length by grow.
std::pair<int, int> Follow(int start, int length, int grow, bool nearAnchored, bool farAnchored) {
  // For a child at x 10, width 100, whose parent grows by 50: with both anchors it stays at x 10
  // with width 150; with only the far anchor it moves to x 60 with width 100.
  if (nearAnchored && farAnchored) return {start, length + grow};
  if (farAnchored) return {start + grow, length};
  return {start, length};
}

}  // namespace

TAnchoredLayout::TAnchoredLayout(QWidget& parent) : QObject(&parent), parent_(parent) {
  parent_.installEventFilter(this);
}

void TAnchoredLayout::Place(QWidget& child, const QRect& rect, unsigned anchors) {
  // Saving the parent's current size makes later growth count from this moment.
  placements_.push_back({&child, rect, parent_.size(), anchors});
  child.setGeometry(rect);
}

QRect TAnchoredLayout::Arrange(const Placement& placement, const QSize& parentSize) {
  const QRect& r = placement.rect;
  const auto [x, w] = Follow(r.x(), r.width(), parentSize.width() - placement.parentSize.width(),
                             placement.anchors & kAnchorLeft, placement.anchors & kAnchorRight);
  const auto [y, h] = Follow(r.y(), r.height(), parentSize.height() - placement.parentSize.height(),
                             placement.anchors & kAnchorTop, placement.anchors & kAnchorBottom);
  // Shrinking the parent past the original size clamps the extent at zero.
  return QRect(x, y, std::max(0, w), std::max(0, h));
}

bool TAnchoredLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &parent_ && event->type() == QEvent::Resize) {
    for (const auto& placement : placements_) placement.child->setGeometry(Arrange(placement, parent_.size()));
  }
  // Returning false lets the parent handle its own resize event as usual.
  return false;
}

}  // namespace tessarin
