#pragma once

#include <array>
#include <string>
#include <vector>

namespace tessarin {

// One control that an effect shows in its settings box, with its place, its
// range and its start value. The application makes the widget; the control's
// value goes back to the effect as the text of the setting `key`.
struct TEffectControl {
  enum class Kind { Spinner, Swatch, Choice };

  Kind kind = Kind::Spinner;
  std::string key;
  int x = 0, y = 0, w = 0, h = 0;  // in the settings box

  // A spinner: the value within low..high on steps of precision. A whole
  // spinner's setting takes the whole number of its value.
  double low = 0, high = 0, precision = 1, value = 0;
  bool whole = false;
  // A swatch: its colour.
  std::array<int, 3> colour{255, 255, 255};
  // A choice: its items, none chosen at first, the prompt shown meanwhile.
  std::vector<std::string> items;
  std::string prompt;
};

// A 65 x 20 spinner at (x, y).
TEffectControl SpinnerControl(const std::string& key, int x, int y, double low, double high, double precision,
                              double value, bool whole);
// A 20 x 20 swatch at (x, y).
TEffectControl SwatchControl(const std::string& key, int x, int y, std::array<int, 3> colour);
// A fixed list of items at (x, y), w x 16, with nothing chosen.
TEffectControl ChoiceControl(const std::string& key, int x, int y, int w, std::vector<std::string> items,
                             const std::string& prompt);

// The setting text for a spinner's value: the value as a spinner shows it, or
// its whole number (truncated toward zero) for a whole spinner.
std::string SpinnerSettingText(const TEffectControl& control, double value);
// The setting text for a colour: "R,G,B".
std::string ColourSettingText(const std::array<int, 3>& colour);

}  // namespace tessarin
