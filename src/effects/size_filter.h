#pragma once

#include <string_view>

#include "effects/filter.h"

namespace tessarin {

// Adds a transparent border to every edge, or with a negative value cuts one off.
class TSizeFilter final : public TEffect<TSizeFilter> {
 public:
  static constexpr std::string_view CLASSNAME = "TSizeFilter";
  static constexpr int MINIMUM = -10;  // the range of the size control
  static constexpr int MAXIMUM = 99;

  int multiplier = 1;  // pixels added to (negative: taken from) every edge per pass

  std::string Description() const override { return "Resize image adding TWICE the value below to each edge."; }
  void Filter(int, int) override {}
  // Grows or crops newpm by multiplier on every edge; with 0 newpm is a copy of the source.
  void PostFilter() override;
  // Refuses a cut that would leave no pixels after the two passes.
  std::optional<std::string> Refusal(const TImage& image, const std::string& entryName) const override;

  std::vector<TEffectControl> Controls() const override;
  std::vector<std::string> SettingKeys() const override { return {"multiplier"}; }
  // multiplier=N, a whole number clamped to MINIMUM..MAXIMUM.
  std::optional<std::string> SetSetting(const std::string& key, const std::string& value) override;
};

}  // namespace tessarin
