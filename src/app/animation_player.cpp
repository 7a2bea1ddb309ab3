/*
 * Plays a set of pictures on a loop in a tool window. A timer calls Step at the spin box's rate,
 * Step advances index_, and ShowFrame updates the caption and repaints the canvas, whose paint
 * callback draws what Shown picks. index_ is reduced modulo the present frame count on every use,
 * so the frames are read again from the entry each time. Play must run first: before it, Shown is
 * null and nothing is drawn.
 */
#include "app/animation_player.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/paint_canvas.h"
#include "app/painter_surface.h"
#include "app/window_placement.h"
#include "sheet/frame_preview.h"

namespace tessarin {
TAnimationPlayer::TAnimationPlayer(QWidget& owner) : QDialog(&owner, Qt::Tool) {
  setWindowTitle("Play Animation");
  // The callback draws nothing until Play has set an entry that has at least one picture.
  canvas_ = new TPaintCanvas(this, [this](QPainter& painter, const QRect& area) {
    const RectPtr shown = Shown();
    if (!shown) return;
    TPainterSurface surface(painter, area);
    DrawFramePreview(surface, *shown, area.width(), area.height());
  });
  caption_ = new QLabel(this);
  rate_ = new QSpinBox(this);
  rate_->setRange(1, 60);
  rate_->setValue(kDefaultRate);
  rate_->setSuffix(" fps");
  pause_ = new QPushButton("Pause", this);
  auto* step = new QPushButton("Step", this);

  auto* controls = new QHBoxLayout;
  controls->addWidget(rate_);
  controls->addWidget(pause_);
  controls->addWidget(step);
  controls->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(canvas_, 1);
  layout->addWidget(caption_);
  layout->addLayout(controls);

  connect(&timer_, &QTimer::timeout, this, &TAnimationPlayer::Step);
  // A rate change restarts the timer at once while playing; while paused the new rate only applies
  // at the next start.
  connect(rate_, &QSpinBox::valueChanged, this, [this] {
    if (!Paused()) Restart();
  });
  connect(pause_, &QPushButton::clicked, this, [this] { SetPaused(!Paused()); });
  // Step pauses first, so the stepped picture stays on screen.
  connect(step, &QPushButton::clicked, this, [this] {
    SetPaused(true);
    Step();
  });
}

RectPtr TAnimationPlayer::Shown() const {
  const auto frames = AnimationFrames(entry_);
  if (frames.empty()) return nullptr;
  // The modulo keeps an old index in range after frames were removed; for example, index 4 with 3
  // frames shows frames[1].
  return frames[static_cast<size_t>(index_) % frames.size()];
}

void TAnimationPlayer::Play(const RectPtr& entry) {
  entry_ = entry;
  index_ = 0;
  // Room for the largest picture of the set, within reason.
  QSize largest(160, 120);
  // Each frame adds a 16-pixel margin, so a 300x50 frame raises the 160x120 floor to 316x120; the
  // next line caps the result at 1024x768.
  for (const auto& frame : AnimationFrames(entry_)) largest = largest.expandedTo(QSize(frame->w + 16, frame->h + 16));
  canvas_->setMinimumSize(largest.boundedTo(QSize(1024, 768)));
  ShowFrame();
  SetPaused(false);
  // The window is placed beside its owner only when hidden, so a window already on screen keeps
  // the place the user gave it.
  if (isHidden()) PlaceByOwner(*this, TWindowSide::Beside);
  show();
  raise();
}

void TAnimationPlayer::Step() {
  const size_t count = AnimationFrames(entry_).size();
  if (count == 0) return;
  // Wraps to the first picture; with 3 frames, index 2 goes to 0.
  index_ = static_cast<int>((static_cast<size_t>(index_) + 1) % count);
  ShowFrame();
}

// The spin box range 1..60 keeps the divisor above zero; 60 fps gives a 16 ms interval after
// integer division.
void TAnimationPlayer::Restart() { timer_.start(1000 / rate_->value()); }

void TAnimationPlayer::SetPaused(bool paused) {
  if (paused) {
    timer_.stop();
  } else {
    Restart();
  }
  pause_->setText(paused ? "Play" : "Pause");
}

void TAnimationPlayer::hideEvent(QHideEvent* event) {
  // Stops the timer so no steps run while the window is hidden; Play starts it again.
  timer_.stop();
  QDialog::hideEvent(event);
}

void TAnimationPlayer::ShowFrame() {
  const auto frames = AnimationFrames(entry_);
  const RectPtr shown = Shown();
  if (!shown) return;
  caption_->setText(QString("%1 / %2: %3")
                        .arg(static_cast<size_t>(index_) % frames.size() + 1)
                        .arg(frames.size())
                        .arg(QString::fromStdString(shown->name)));
  canvas_->update();
}

}  // namespace tessarin
