/*
 * The gradient effect: each pixel's colour is replaced by interpolating from cpBegin at the top
 * row toward cpEnd, keeping the source alpha. The colours are set as "begin" and "end" settings in
 * R,G,B form.
 */
#include "effects/gradient_filter.h"

#include "effects/pixel_ops.h"
#include "effects/setting_text.h"

namespace tessarin {

void TGradientFilter::Filter(int x, int y) {
  const auto alpha = static_cast<int>(AlphaOf(SafeReadPixel(currentpm, x, y)));
  // The fraction is y / h, so the last row stops short of cpEnd. For h = 4 from 255 to 0, the rows
  // get 255, 191.25, 127.5 and 63.75 before truncation.
  const auto row = static_cast<float>(y), rows = static_cast<float>(h);
  const auto channel = [&](int begin, int end) {
    return TruncateChannel(Interpolate(static_cast<float>(begin), static_cast<float>(end), row, rows));
  };
  SafeWritePixel(newpm, x, y, RGBA(channel(cpBegin.r, cpEnd.r), channel(cpBegin.g, cpEnd.g), channel(cpBegin.b, cpEnd.b), alpha));
}

// For a = 255, b = 0, c = 1, d = 4, the second branch gives 0 + 255 * 0.75 = 191.25. Both branches
// describe the same line.
float TGradientFilter::Interpolate(float a, float b, float c, float d) {
  const float t = c / d;
  if (a < b) return a + t * (b - a);
  return b + (a - b) * (1 - t);
}

std::optional<std::string> TGradientFilter::SetSetting(const std::string& key, const std::string& value) {
  if (key != "begin" && key != "end") return UnknownSetting(key);
  const auto colour = ReadSettingColour(value);
  if (!colour) return MalformedSetting(key, "a colour R,G,B", value);
  (key == "begin" ? cpBegin : cpEnd).SetRGB((*colour)[0], (*colour)[1], (*colour)[2]);
  return std::nullopt;
}

std::vector<TEffectControl> TGradientFilter::Controls() const {
  // The swatches always start at white and black, not at cpBegin and cpEnd.
  return {SwatchControl("begin", 4, 4, {255, 255, 255}), SwatchControl("end", 28, 4, {0, 0, 0})};
}

}  // namespace tessarin
