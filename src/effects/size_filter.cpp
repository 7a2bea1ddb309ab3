#include "effects/size_filter.h"

#include "effects/setting_text.h"

namespace tessarin {

void TSizeFilter::PostFilter() {
  const int m = multiplier;
  if (m > 0) {
    newpm = TPixmap(w + 2 * m, h + 2 * m, currentpm.Format());
    newpm.Paste(currentpm, m, m);
  } else if (m < 0) {
    newpm = currentpm.Window(-m, -m, w + 2 * m, h + 2 * m);
  } else {
    // A border of nothing leaves the picture as it is (not a cleared one).
    newpm = currentpm.Clone();
  }
}

std::optional<std::string> TSizeFilter::Refusal(const TImage& image, const std::string& entryName) const {
  if (multiplier >= 0) return std::nullopt;
  // Both passes cut |m| from each edge: 2|m| pixels per edge, 4|m| per side.
  const int cut = -2 * multiplier;
  if (2 * cut < image.Width() && 2 * cut < image.Height()) return std::nullopt;
  return ToString() + ": the picture of " + entryName + " (" + std::to_string(image.Width()) + " x " +
         std::to_string(image.Height()) + ") is too small to cut " + std::to_string(cut) + " pixels from every edge.";
}

std::optional<std::string> TSizeFilter::SetSetting(const std::string& key, const std::string& value) {
  if (key != "multiplier") return UnknownSetting(key);
  const auto number = ReadSettingInteger(value, MINIMUM, MAXIMUM);
  if (!number) return MalformedSetting(key, "a whole number", value);
  multiplier = *number;
  return std::nullopt;
}

std::vector<TEffectControl> TSizeFilter::Controls() const {
  return {SpinnerControl("multiplier", 4, 28, MINIMUM, MAXIMUM, 1, multiplier, true)};
}

}  // namespace tessarin
