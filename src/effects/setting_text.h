#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// The whole text as a finite number ("0.5", "-3", "1e2"); nothing for anything else.
std::optional<double> ReadSettingNumber(std::string_view text);
// The whole text as a whole number, clamped to low..high; nothing when it is not one.
std::optional<int> ReadSettingInteger(std::string_view text, int low, int high);
// The whole text as a number clamped to low..high, as a 32-bit float; nothing when it is not one.
std::optional<float> ReadSettingFloat(std::string_view text, float low, float high);
// "R,G,B": three whole numbers, each clamped to 0..255; nothing for anything else.
std::optional<std::array<int, 3>> ReadSettingColour(std::string_view text);

// The names joined by ", " for an error text.
std::string JoinNames(const std::vector<std::string>& names);

}  // namespace tessarin
