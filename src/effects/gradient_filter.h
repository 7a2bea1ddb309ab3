#pragma once

#include <string_view>

#include "effects/color_control.h"
#include "effects/filter.h"

namespace tessarin {

// Replaces the colour of every pixel by a vertical gradient, keeping its alpha.
class TGradientFilter final : public TEffect<TGradientFilter> {
 public:
  static constexpr std::string_view CLASSNAME = "TGradientFilter";

  // Colour at the top and towards the bottom. These are the values the controls
  // start with, so the effect also runs where there are no controls.
  TColorControl cpBegin{255, 255, 255};
  TColorControl cpEnd{0, 0, 0};

  std::string Description() const override { return "Define and apply color gradient."; }
  void Filter(int x, int y) override;

  // The value c / d of the way from a to b, computed from the smaller end's side.
  static float Interpolate(float a, float b, float c, float d);

  // The two swatches, which start at white and black whatever the colours were.
  std::vector<TEffectControl> Controls() const override;
  std::vector<std::string> SettingKeys() const override { return {"begin", "end"}; }
  // begin=R,G,B and end=R,G,B, components clamped to 0..255.
  std::optional<std::string> SetSetting(const std::string& key, const std::string& value) override;
};

}  // namespace tessarin
