/*
 * Runs an effect's passes and holds the pixel helpers effects share. Process feeds each pass's
 * result in as the next pass's source. RunPass locks img into currentpm and gives a zeroed newpm
 * of the same size and format. It then calls Filter for every pixel, then PostFilter, and turns
 * newpm into the new img. The r, g, b, a members carry a pixel's channels between helper calls
 * within Filter.
 */
#include "effects/filter.h"

#include <algorithm>
#include <cstdlib>

#include "effects/pixel_ops.h"
#include "effects/setting_text.h"

namespace tessarin {

ImagePtr TFilter::Process(const ImagePtr& image, int passes) {
  // The channels are reset so a run never starts with the previous run's last pixel.
  r = g = b = a = 0;
  img = image;
  if (!image) return nullptr;
  for (int pass = 0; pass < passes; ++pass) RunPass();
  return img;
}

void TFilter::RunPass() {
  w = img->Width();
  h = img->Height();
  currentpm = img->Lock();
  // Pixels no Filter call writes stay 0, that is, transparent black.
  newpm = TPixmap(w, h, currentpm.Format());  // every byte 0
  FilterAll();
  PostFilter();
  // w and h are read again at the next pass, so a size change from PostFilter carries over.
  img = TImage::FromPixmap(newpm);
}

std::optional<std::string> TFilter::Refusal(const TImage&, const std::string&) const { return std::nullopt; }

std::optional<std::string> TFilter::SetSetting(const std::string& key, const std::string&) {
  return UnknownSetting(key);
}

std::string TFilter::UnknownSetting(const std::string& key) const {
  const auto keys = SettingKeys();
  // An effect with no keys gets a plain "has no settings" message instead of an empty list.
  if (keys.empty()) return ToString() + " has no settings.";
  return ToString() + " has no setting \"" + key + "\"; its settings are: " + JoinNames(keys) + ".";
}

std::string TFilter::MalformedSetting(const std::string& key, std::string_view needed, const std::string& value) const {
  return ToString() + ": " + key + " needs " + std::string(needed) + ", not \"" + value + "\".";
}

void TFilter::BlendBoth() {
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      float r2 = 0, g2 = 0, b2 = 0, a2 = 0;
      GetRGBA(SafeReadPixel(currentpm, x, y), r, g, b, a);
      GetRGBA(SafeReadPixel(newpm, x, y), r2, g2, b2, a2);
      // Source-over alpha: source alpha 128 over result alpha 255 gives 128 + 127 * 255 / 255 =
      // 255.
      const float ao = a + (255 - a) * a2 / 255;
      const int n = TruncateChannel(ao);
      // With n = 255, the source keeps 128 * 255 / 255 = 128 of the colour and the result's colour
      // gets k = 127.
      a = n == 0 ? 0 : a * 255 / static_cast<float>(n);  // the source's share of the result
      const float k = 255 - a;
      r2 = (r * a + r2 * k) / 255;
      g2 = (g * a + g2 * k) / 255;
      b2 = (b * a + b2 * k) / 255;
      SafeWritePixel(newpm, x, y, RGBA(TruncateChannel(r2), TruncateChannel(g2), TruncateChannel(b2), n));
    }
  }
}

TPixmap TFilter::OffsetPixmap(const TPixmap& pixmap, int dx, int dy) {
  TPixmap shifted(pixmap.Width(), pixmap.Height(), pixmap.Format());
  // For dx = -3 on width 10, the window starts at x 3 and is 7 wide, and is pasted at x 0. For dx
  // = +3, it starts at 0 and is pasted at 3.
  const TPixmap kept = pixmap.Window(std::abs(std::min(0, dx)), std::abs(std::min(0, dy)), pixmap.Width() - std::abs(dx),
                                     pixmap.Height() - std::abs(dy));
  shifted.Paste(kept, std::max(0, dx), std::max(0, dy));
  return shifted;
}

uint32_t TFilter::AvgPixel(int x, int y) const {
  const uint32_t p = SafeReadPixel(newpm, x, y);
  // Each channel is halved after the sum, so 255 and 0 give 127.
  return RGBA(TruncateChannel((r + static_cast<float>(RedOf(p))) / 2),
              TruncateChannel((g + static_cast<float>(GreenOf(p))) / 2),
              TruncateChannel((b + static_cast<float>(BlueOf(p))) / 2),
              TruncateChannel((a + static_cast<float>(AlphaOf(p))) / 2));
}

}  // namespace tessarin
