#pragma once

#include <string_view>

#include "effects/filter.h"

namespace tessarin {

// Draws the picture over an outline of it in one colour: full strength at the
// edge neighbours of every pixel, fainter at the diagonal ones.
class TOutlineFilter final : public TEffect<TOutlineFilter> {
 public:
  static constexpr std::string_view CLASSNAME = "TOutlineFilter";

  float rcolor = 0;  // outline colour, 0..255
  float gcolor = 0;
  float bcolor = 0;
  float outlinea = 0.25f;  // alpha factor at the four edge neighbours
  float cornera = 0.75f;   // further alpha factor at the four diagonal neighbours
  int xoff = 0;            // shift of the outline layer before the source is drawn over it
  int yoff = 0;

  std::string Description() const override { return "Applies and outline using the color below."; }
  void Filter(int x, int y) override;
  // Shifts the outline layer by (xoff, yoff) and draws the source over it.
  void PostFilter() override;

  std::vector<TEffectControl> Controls() const override;
  std::vector<std::string> SettingKeys() const override { return {"color", "outlinea", "cornera"}; }
  // color=R,G,B (components clamped to 0..255), outlinea=F and cornera=F (clamped to 0..1).
  std::optional<std::string> SetSetting(const std::string& key, const std::string& value) override;
};

}  // namespace tessarin
