#pragma once

#include <QPainter>
#include <QWidget>
#include <functional>

namespace tessarin {

// A widget that paints itself with the function it is given: the canvases of
// the dialogs, which draw through the core's drawing functions.
class TPaintCanvas final : public QWidget {
 public:
  using Painter = std::function<void(QPainter& painter, const QRect& area)>;

  TPaintCanvas(QWidget* parent, Painter paint) : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paint_(painter, rect());
  }

 private:
  Painter paint_;
};

}  // namespace tessarin
