#pragma once

#include <QWidget>

namespace tessarin {

class TView;

// The canvas of the texture view: as large as the texture (times the zoom), it
// shows the view's last drawn frame. Its mouse events are handled by the
// texture area, which watches it.
class TCanvas final : public QWidget {
 public:
  TCanvas(TView& view, QWidget& panel);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TView& view_;
};

}  // namespace tessarin
