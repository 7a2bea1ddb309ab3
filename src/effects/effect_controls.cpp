/*
 * Builds the controls that effects list for their settings box, with a fixed size for each kind.
 * Also turns a control's value back into the setting text the effect's SetSetting parses.
 */
#include "effects/effect_controls.h"

#include <cmath>

#include "support/spinner_value.h"

namespace tessarin {

TEffectControl SpinnerControl(const std::string& key, int x, int y, double low, double high, double precision,
                              double value, bool whole) {
  TEffectControl control;
  control.kind = TEffectControl::Kind::Spinner;
  control.key = key;
  // The spinner is 65 x 20 whatever its range or precision.
  control.x = x, control.y = y, control.w = 65, control.h = 20;
  control.low = low, control.high = high, control.precision = precision, control.value = value;
  control.whole = whole;
  return control;
}

TEffectControl SwatchControl(const std::string& key, int x, int y, std::array<int, 3> colour) {
  TEffectControl control;
  control.kind = TEffectControl::Kind::Swatch;
  control.key = key;
  // The swatch is always 20 x 20.
  control.x = x, control.y = y, control.w = 20, control.h = 20;
  control.colour = colour;
  return control;
}

TEffectControl ChoiceControl(const std::string& key, int x, int y, int w, std::vector<std::string> items,
                             const std::string& prompt) {
  TEffectControl control;
  control.kind = TEffectControl::Kind::Choice;
  control.key = key;
  // A choice's width comes from the caller; only its height is fixed, at 16.
  control.x = x, control.y = y, control.w = w, control.h = 16;
  control.items = std::move(items);
  control.prompt = prompt;
  return control;
}

std::string SpinnerSettingText(const TEffectControl& control, double value) {
  // Truncation goes toward zero: 3.7 gives "3" and -2.5 gives "-2". A spinner that is not whole
  // gets PrettyFloat's text.
  if (control.whole) return std::to_string(static_cast<long long>(std::trunc(value)));
  return PrettyFloat(value);
}

std::string ColourSettingText(const std::array<int, 3>& colour) {
  // For example, {255, 128, 0} gives "255,128,0", with no spaces.
  return std::to_string(colour[0]) + "," + std::to_string(colour[1]) + "," + std::to_string(colour[2]);
}

}  // namespace tessarin
