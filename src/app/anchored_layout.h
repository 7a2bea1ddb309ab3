#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace tessarin {

// Edges of a child that keep their distance to the same edges of the parent.
enum TAnchor : unsigned {
  kAnchorLeft = 1,
  kAnchorTop = 2,
  kAnchorRight = 4,
  kAnchorBottom = 8,
  kAnchorAll = 15,
};

// Places children at fixed rectangles inside a parent and keeps them there as
// the parent is resized: an anchored edge keeps its distance to the parent's
// same edge; an edge that is not anchored follows from the child's fixed width
// or height (and a child anchored on neither side of an axis stays put on it).
class TAnchoredLayout final : public QObject {
 public:
  explicit TAnchoredLayout(QWidget& parent);

  // Places child at rect, as meant for the parent's present size, and anchors it.
  void Place(QWidget& child, const QRect& rect, unsigned anchors);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Placement {
    QWidget* child;
    QRect rect;
    QSize parentSize;  // the parent's size that rect was meant for
    unsigned anchors;
  };
  static QRect Arrange(const Placement& placement, const QSize& parentSize);

  QWidget& parent_;
  std::vector<Placement> placements_;
};

}  // namespace tessarin
