/*
 * Scales the red, green and blue of each source pixel by multiplier into newpm and leaves alpha
 * unchanged. It reads the factor from setting text and shows it as a spinner control.
 */
#include "effects/multiplier_filter.h"

#include "effects/pixel_ops.h"
#include "effects/setting_text.h"

namespace tessarin {

void TMultiplierFilter::Filter(int x, int y) {
  GetRGBA(SafeReadPixel(currentpm, x, y), r, g, b, a);
  r *= multiplier;  // each product rounded to a float
  g *= multiplier;
  b *= multiplier;
  // Each channel is truncated toward zero. For example, 150 × 0.96 = 144.0 gives 144, and 101 ×
  // 0.96 ≈ 96.96 gives 96.
  SafeWritePixel(newpm, x, y, RGBA(TruncateChannel(r), TruncateChannel(g), TruncateChannel(b), TruncateChannel(a)));
}

std::optional<std::string> TMultiplierFilter::SetSetting(const std::string& key, const std::string& value) {
  if (key != "multiplier") return UnknownSetting(key);
  // Numbers outside the range are clamped, not refused, so "5" sets 2 and "-1" sets 0. Only text
  // that is not a finite number is malformed.
  const auto number = ReadSettingFloat(value, MINIMUM, MAXIMUM);
  if (!number) return MalformedSetting(key, "a number", value);
  multiplier = *number;
  return std::nullopt;
}

std::vector<TEffectControl> TMultiplierFilter::Controls() const {
  return {SpinnerControl("multiplier", 4, 28, MINIMUM, MAXIMUM, 0.01, multiplier, false)};
}

}  // namespace tessarin
