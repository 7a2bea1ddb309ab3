#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include "support/spinner_value.h"

namespace tessarin {

// A numeric field with an up/down stepper (and, when asked for, a track bar)
// that keeps its value within a range on a grid of steps. A typed value takes
// effect, clamped and reformatted, when the field loses the focus or Return is
// pressed; the stepper and the track bar move the value one step at a time.
class TSpinner final : public QFrame {
  Q_OBJECT

 public:
  // A spinner at rect in parent: range 0..10, step 1, value 0.
  TSpinner(QWidget& parent, const QRect& rect, bool trackBar = false);

  void SetSpinnerRange(double low, double high);
  void SetSpinnerPrecision(double precision);
  // Clamps v into the range and shows it: 1 when v lay within the range, else 0.
  int SetSpinnerValue(double v);
  QString GetSpinnerValue() const { return QString::fromStdString(value_.GetSpinnerValue()); }
  double Value() const { return value_.value; }
  int StepperPosition() const { return value_.stepperPosition; }
  // Takes what is typed in the field, as losing the focus does.
  void Commit();
  // Moves the stepper by steps (up is positive), as its arrows do.
  void Step(int steps);

  QLineEdit& TextField() { return *textField_; }
  QToolButton& UpArrow() { return *up_; }
  QToolButton& DownArrow() { return *down_; }
  QSlider* TrackBar() { return trackBar_; }

 Q_SIGNALS:
  // The value changed through the field, the stepper or the track bar; text as shown.
  void ValueChanged(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StepTo(int position);
  void Show();

  TSpinnerValue value_;
  QLineEdit* textField_;
  QToolButton* up_;
  QToolButton* down_;
  QSlider* trackBar_ = nullptr;
};

}  // namespace tessarin
