/*
 * Builds an outline layer in newpm. Each source pixel is recoloured to the outline colour and
 * spread onto its eight neighbours. PostFilter then shifts that layer and draws the source over
 * it. The settings and controls expose the colour and the two alpha factors.
 */
#include "effects/outline_filter.h"

#include "effects/setting_text.h"

namespace tessarin {

void TOutlineFilter::Filter(int x, int y) {
  GetRGBA(SafeReadPixel(currentpm, x, y), r, g, b, a);
  r = rcolor;
  g = gcolor;
  b = bcolor;
  // Alpha is scaled in place, so the diagonal neighbours get a·outlinea·cornera. With the defaults
  // 0.25 and 0.75, an opaque 255 becomes 63.75 at the edges and about 47.8 at the corners.
  a *= outlinea;
  SpreadTo(x, y - 1);
  SpreadTo(x + 1, y);
  SpreadTo(x, y + 1);
  SpreadTo(x - 1, y);
  a *= cornera;
  SpreadTo(x - 1, y - 1);
  SpreadTo(x + 1, y - 1);
  SpreadTo(x + 1, y + 1);
  SpreadTo(x - 1, y + 1);
}

void TOutlineFilter::PostFilter() {
  newpm = OffsetPixmap(newpm, xoff, yoff);
  BlendBoth();
}

std::optional<std::string> TOutlineFilter::SetSetting(const std::string& key, const std::string& value) {
  if (key == "color") {
    const auto colour = ReadSettingColour(value);
    if (!colour) return MalformedSetting(key, "a colour R,G,B", value);
    rcolor = static_cast<float>((*colour)[0]);
    gcolor = static_cast<float>((*colour)[1]);
    bcolor = static_cast<float>((*colour)[2]);
    return std::nullopt;
  }
  if (key != "outlinea" && key != "cornera") return UnknownSetting(key);
  // Only outlinea or cornera reach this point. A factor outside 0..1 is clamped, and the field
  // chosen by key takes it.
  const auto factor = ReadSettingFloat(value, 0, 1);
  if (!factor) return MalformedSetting(key, "a number", value);
  (key == "outlinea" ? outlinea : cornera) = *factor;
  return std::nullopt;
}

std::vector<TEffectControl> TOutlineFilter::Controls() const {
  // SetSetting stores the colour fields from whole numbers from ReadSettingColour, so these casts
  // lose nothing for colours set that way.
  const std::array<int, 3> colour{static_cast<int>(rcolor), static_cast<int>(gcolor), static_cast<int>(bcolor)};
  return {SwatchControl("color", 4, 4, colour), SpinnerControl("outlinea", 4, 28, 0, 1, 0.01, outlinea, false),
          SpinnerControl("cornera", 4, 52, 0, 1, 0.01, cornera, false)};
}

}  // namespace tessarin
