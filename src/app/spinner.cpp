#include "app/spinner.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>

#include "app/key_filter.h"

namespace tessarin {
namespace {

// One arrow of the stepper: as wide as a scroll bar, and as tall as half the
// field, however small, so that the two arrows share its height evenly.
QToolButton* AddArrow(Qt::ArrowType arrow, QWidget& parent) {
  auto* button = new QToolButton(&parent);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedWidth(parent.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  return button;
}

}  // namespace

TSpinner::TSpinner(QWidget& parent, const QRect& rect, bool trackBar) : QFrame(&parent) {
  // One frame around the field and the stepper, on the field's colour, as a spin box has.
  setFrameShape(QFrame::StyledPanel);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  setGeometry(rect);
  textField_ = new QLineEdit(this);
  textField_->setFrame(false);
  new TKeyFilter(TKeyRule::Decimal, *textField_);
  textField_->installEventFilter(this);
  up_ = AddArrow(Qt::UpArrow, *this);
  down_ = AddArrow(Qt::DownArrow, *this);
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });

  auto* stepper = new QVBoxLayout;
  stepper->setSpacing(0);
  stepper->addWidget(up_);
  stepper->addWidget(down_);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(textField_, 1);
  row->addLayout(stepper);
  // The field and the stepper take what the track bar leaves.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(row, 1);
  if (trackBar) {
    trackBar_ = new QSlider(Qt::Horizontal, this);
    column->addWidget(trackBar_);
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
