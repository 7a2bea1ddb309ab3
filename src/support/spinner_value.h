#pragma once

#include <string>
#include <string_view>

namespace tessarin {

// Halves round away from zero (2.5 -> 3, -2.5 -> -3); the result is a whole float.
double Round(double x);

// A number as a spinner shows it: a whole number without decimals ("-2"), else
// six decimals with trailing zeros stripped down to one decimal ("0.25", "1.0").
std::string PrettyFloat(double x);

// True for the characters a spinner's text field takes: backspace (8), the minus
// sign, the decimal point and the digits (codes 45..57 except 47).
bool NumFilterLetsThrough(int charCode);

// The number at the start of a typed text by the leading-number rules; 0 when there is none.
double ReadLeadingNumber(std::string_view text);

// The value of a numeric spinner without its widgets: a value kept within low..high,
// the stepper's integer range and position, and the text the field shows.
class TSpinnerValue {
 public:
  // Starts like a fresh spinner: range 0..10, precision 1, value 0.
  TSpinnerValue();

  double range = 0;      // steps between low and high, rounded
  double value = 0;      // within low..high once set
  double low = 0;
  double high = 10;
  double precision = 1;  // step size

  int stepperMax = 0;       // the stepper's (and track bar's) range is 0..stepperMax
  int stepperPosition = 0;  // the stepper's (and track bar's) position
  std::string text;         // what the text field shows

  // New bounds; the value goes to lo and the stepper to position 0.
  void SetSpinnerRange(double lo, double hi);
  // New step size; the value, position and text stay as they are.
  void SetSpinnerPrecision(double p);
  // Clamps v into low..high, moves the stepper and sets the text; 1 when v lay within the bounds, else 0.
  int SetSpinnerValue(double v);
  // The value as text.
  std::string GetSpinnerValue() const { return PrettyFloat(value); }

  // The stepper moved to position: true when that changed the value.
  bool StepTo(int position);
  // The field lost focus holding typed: true when the number read from it changed the
  // value (then clamped and reformatted); otherwise the typed text stays.
  bool CommitText(std::string_view typed);

 private:
  bool ChangeTo(double v);
};

}  // namespace tessarin
