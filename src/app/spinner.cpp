#include "app/spinner.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "app/key_filter.h"

namespace tessarin {
namespace {

QToolButton* AddArrow(Qt::ArrowType arrow, const QRect& rect, QWidget& parent) {
  auto* button = new QToolButton(&parent);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(rect);
  return button;
}

}  // namespace

TSpinner::TSpinner(QWidget& parent, const QRect& rect, bool trackBar) : QFrame(&parent) {
  setFrameShape(QFrame::StyledPanel);
  setGeometry(rect);
  const int w = rect.width(), h = rect.height();
  // With a track bar the field and the stepper leave its 10 pixels at the bottom.
  const int fieldHeight = trackBar ? h - 10 : h;
  const int stepperX = trackBar ? w - h + 14 : w - h + 4;
  textField_ = new QLineEdit(this);
  textField_->setGeometry(0, 0, stepperX, fieldHeight);
  new TKeyFilter(TKeyRule::Decimal, *textField_);
  textField_->installEventFilter(this);
  up_ = AddArrow(Qt::UpArrow, QRect(stepperX, 0, w - stepperX, fieldHeight / 2), *this);
  down_ = AddArrow(Qt::DownArrow, QRect(stepperX, fieldHeight / 2, w - stepperX, fieldHeight - fieldHeight / 2), *this);
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
  if (trackBar) {
    trackBar_ = new QSlider(Qt::Horizontal, this);
    trackBar_->setGeometry(0, h - 10, w, 10);
    connect(trackBar_, &QSlider::valueChanged, this, &TSpinner::StepTo);
  }
  Show();
}

void TSpinner::SetSpinnerRange(double low, double high) {
  value_.SetSpinnerRange(low, high);
  Show();
}

void TSpinner::SetSpinnerPrecision(double precision) {
  value_.SetSpinnerPrecision(precision);
  Show();
}

int TSpinner::SetSpinnerValue(double v) {
  const int within = value_.SetSpinnerValue(v);
  Show();
  return within;
}

void TSpinner::Show() {
  textField_->setText(QString::fromStdString(value_.text));
  if (trackBar_) {
    const QSignalBlocker quiet(trackBar_);
    trackBar_->setRange(0, value_.stepperMax);
    trackBar_->setValue(value_.stepperPosition);
  }
}

void TSpinner::StepTo(int position) {
  if (!value_.StepTo(std::clamp(position, 0, value_.stepperMax))) return;
  Show();
  emit ValueChanged(GetSpinnerValue());
}

void TSpinner::Step(int steps) { StepTo(value_.stepperPosition + steps); }

void TSpinner::Commit() {
  const bool changed = value_.CommitText(textField_->text().toStdString());
  if (!changed) return;
  Show();
  emit ValueChanged(GetSpinnerValue());
}

bool TSpinner::eventFilter(QObject* watched, QEvent* event) {
  if (watched != textField_) return false;
  if (event->type() == QEvent::FocusOut) Commit();
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) Commit();
  }
  return false;
}

}  // namespace tessarin
