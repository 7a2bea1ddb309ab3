#include "support/spinner_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tessarin {
namespace {

// Truncates toward zero into the int range; a step count from a zero precision
// (infinite) or NaN must not become undefined behaviour.
int StepCount(double steps) {
  if (std::isnan(steps)) return 0;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(steps, kMin, kMax));
}

}  // namespace

double Round(double x) {
  const double sign = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
  return std::trunc(x + 0.5 * sign);
}

std::string PrettyFloat(double x) {
  double whole = 0;
  const double fraction = std::modf(x, &whole);
  char buffer[32];
  if (fraction == 0) {
    // "%.0f" prints a whole number exactly as "%d" would, for any magnitude;
    // adding 0.0 turns -0 into 0 as the integer conversion would.
    std::snprintf(buffer, sizeof buffer, "%.0f", whole + 0.0);
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%f", x);
  std::string text = buffer;
  while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  return text;
}

bool NumFilterLetsThrough(int charCode) { return charCode == 8 || (charCode >= 45 && charCode <= 57 && charCode != 47); }

double ReadLeadingNumber(std::string_view text) {
  const auto start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return 0;
  double number = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), number);
  if (error != std::errc() || !std::isfinite(number)) return 0;
  return number;
}

TSpinnerValue::TSpinnerValue() {
  SetSpinnerRange(low, high);
  SetSpinnerPrecision(precision);
  SetSpinnerValue(low);
}

void TSpinnerValue::SetSpinnerRange(double lo, double hi) {
  low = lo;
  high = hi;
  range = Round((hi - lo) / precision);
  SetSpinnerValue(lo);
  stepperMax = StepCount(range);
  stepperPosition = 0;
}

void TSpinnerValue::SetSpinnerPrecision(double p) {
  precision = p;
  range = Round((high - low) / p);
  stepperMax = StepCount(range);
}

int TSpinnerValue::SetSpinnerValue(double v) {
  value = std::min(std::max(low, v), high);
  stepperPosition = StepCount(Round((value - low) / precision));
  text = PrettyFloat(value);
  return low <= v && v <= high ? 1 : 0;
}

bool TSpinnerValue::StepTo(int position) { return ChangeTo(low + position * precision); }

bool TSpinnerValue::CommitText(std::string_view typed) {
  text = typed;  // the field holds what was typed until a changed value reformats it
  return ChangeTo(ReadLeadingNumber(typed));
}

bool TSpinnerValue::ChangeTo(double v) {
  if (v == value) return false;
  SetSpinnerValue(v);
  return true;
}

}  // namespace tessarin
