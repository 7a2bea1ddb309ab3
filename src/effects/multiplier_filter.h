#pragma once

#include <string_view>

#include "effects/filter.h"

namespace tessarin {

// Multiplies the colour channels of every pixel by a factor; alpha stays.
class TMultiplierFilter final : public TEffect<TMultiplierFilter> {
 public:
  static constexpr std::string_view CLASSNAME = "TMultiplierFilter";
  static constexpr float MINIMUM = 0;  // the range of the factor control
  static constexpr float MAXIMUM = 2;

  float multiplier = 0.96f;  // factor for red, green and blue

  std::string Description() const override { return "Each pixel is multiplied by the value below."; }
  void Filter(int x, int y) override;

  std::vector<TEffectControl> Controls() const override;
  std::vector<std::string> SettingKeys() const override { return {"multiplier"}; }
  // multiplier=F, clamped to MINIMUM..MAXIMUM.
  std::optional<std::string> SetSetting(const std::string& key, const std::string& value) override;
};

}  // namespace tessarin
