#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "sheet/rect.h"

namespace tessarin {

// Plays an animation set: the root's picture, then its frames' in frame order,
// looping at an adjustable rate, with pause and step. The frame order is read
// anew on every step, so moving frames shows at once.
class TAnimationPlayer final : public QDialog {
 public:
  static constexpr int kDefaultRate = 10;  // pictures per second

  explicit TAnimationPlayer(QWidget& owner);

  // Starts playing the set of the entry (the set a frame belongs to; an entry
  // outside any set alone) from its first picture, and shows the window.
  void Play(const RectPtr& entry);
  // Shows the next picture.
  void Step();
  void SetPaused(bool paused);

  bool Paused() const { return !timer_.isActive(); }
  // The entry shown now; null before Play.
  RectPtr Shown() const;
  QSpinBox& Rate() { return *rate_; }
  QLabel& Caption() { return *caption_; }
  QWidget& Canvas() { return *canvas_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowFrame();
  void Restart();

  RectPtr entry_;
  int index_ = 0;
  QTimer timer_;
  QWidget* canvas_;
  QLabel* caption_;
  QSpinBox* rate_;
  QPushButton* pause_;
};

}  // namespace tessarin
