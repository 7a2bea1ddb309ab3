/*
 * Parses setting text for effects. ReadSettingNumber is the only parser, and the integer, float
 * and colour readers build on it, clamping out-of-range values instead of refusing them. JoinNames
 * formats name lists for error messages.
 */
#include "effects/setting_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tessarin {

std::optional<double> ReadSettingNumber(std::string_view text) {
  double number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // from_chars must consume every character, so "1.5x", "", " 1" and "+1" all fail. Infinity and
  // NaN, which from_chars can parse, are refused as well.
  if (error != std::errc() || stop != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<int> ReadSettingInteger(std::string_view text, int low, int high) {
  const auto number = ReadSettingNumber(text);
  // A fraction such as 2.5 is refused. A whole 300 is clamped to high before the cast, so the cast
  // cannot overflow.
  if (!number || std::trunc(*number) != *number) return std::nullopt;
  return static_cast<int>(std::clamp<double>(*number, low, high));
}

std::optional<float> ReadSettingFloat(std::string_view text, float low, float high) {
  const auto number = ReadSettingNumber(text);
  if (!number) return std::nullopt;
  return static_cast<float>(std::clamp<double>(*number, low, high));
}

std::optional<std::array<int, 3>> ReadSettingColour(std::string_view text) {
  std::array<int, 3> colour{};
  for (size_t i = 0; i < colour.size(); ++i) {
    const bool last = i + 1 == colour.size();
    const size_t comma = text.find(',');
    // Each of the first two components must be followed by a comma, and the third must not be. So
    // "1,2" fails at the second component and "1,2,3,4" fails at the third.
    if (last != (comma == std::string_view::npos)) return std::nullopt;
    const auto component = ReadSettingInteger(text.substr(0, comma), 0, 255);
    if (!component) return std::nullopt;
    colour[i] = *component;
    if (!last) text.remove_prefix(comma + 1);
  }
  return colour;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  // The separator goes before every name after the first one appended.
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace tessarin
