#pragma once

#include <QFrame>
#include <array>

#include "platform/requesters.h"

namespace tessarin {

// A colour swatch: shows its colour, and a click opens the colour requester with
// it; the colour the user chose is taken (a cancelled requester keeps the old one).
class TColorPanel final : public QFrame {
  Q_OBJECT

 public:
  TColorPanel(QWidget& parent, const QRect& rect, Requesters& requesters, std::array<int, 3> colour);

  // Paints the swatch in the colour (components 0..255).
  void SetColor(std::array<int, 3> colour);
  const std::array<int, 3>& GetColor() const { return colour_; }

 Q_SIGNALS:
  // The user chose a colour in the requester.
  void ColorChanged();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Requesters& requesters_;
  std::array<int, 3> colour_;
};

}  // namespace tessarin
