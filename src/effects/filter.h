#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "effects/effect_controls.h"
#include "effects/pixel_ops.h"
#include "platform/image.h"
#include "platform/pixmap.h"

namespace tessarin {

// An image effect: computes a new picture from an entry's picture, pixel by pixel.
// Subclasses derive from TEffect (below), give Description and Filter, and may
// give PostFilter, settings and a refusal rule.
class TFilter {
 public:
  // Data of the event with which an effect's Apply button asks for the apply step.
  static constexpr int APPLYFILTER = 13619151;

  virtual ~TFilter() = default;

  float r = 0;  // working channels of the pixel in hand, 0..255
  float g = 0;
  float b = 0;
  float a = 0;
  TPixmap currentpm;  // source of the current pass
  TPixmap newpm;      // result of the current pass
  int w = 0;          // size of the current pass's source
  int h = 0;
  ImagePtr img;  // the image being processed; afterwards the result

  // The class name, which also names the effect in the Effects window.
  virtual std::string ToString() const = 0;
  // The one-line text the Effects window shows for the effect.
  virtual std::string Description() const = 0;
  // Computes result pixels of newpm for the source pixel (x, y) of currentpm.
  virtual void Filter(int x, int y) = 0;
  // Runs once after each pass's Filter calls; may replace newpm, even by another size.
  virtual void PostFilter() {}

  // Runs the effect twice over image (the second pass on the first's result) and
  // returns the new image; image keeps its pixels. Null in, null out.
  ImagePtr ProcessImage(const ImagePtr& image) { return Process(image, 2); }
  // One pass alone, which is half of what ProcessImage does.
  ImagePtr ProcessOnce(const ImagePtr& image) { return Process(image, 1); }

  // The notice text when the effect must not run on this entry's picture; nothing when it may.
  virtual std::optional<std::string> Refusal(const TImage& image, const std::string& entryName) const;

  // The controls of the effect's settings box, with the effect's present values.
  virtual std::vector<TEffectControl> Controls() const { return {}; }
  // The keys SetSetting takes, in the order a user would set them.
  virtual std::vector<std::string> SettingKeys() const { return {}; }
  // Sets one setting from text, clamped to the range of its control; the error
  // text for an unknown key or a malformed value, nothing on success.
  virtual std::optional<std::string> SetSetting(const std::string& key, const std::string& value);

  // Draws currentpm over newpm (non-premultiplied source-over), into newpm.
  void BlendBoth();
  // A copy of pixmap shifted by (dx, dy); what leaves an edge is lost, uncovered pixels are 0.
  static TPixmap OffsetPixmap(const TPixmap& pixmap, int dx, int dy);
  // Channel-wise maximum of (r, g, b, a) and the pixel of newpm at (x, y).
  uint32_t MaxPixel(int x, int y) const;
  // Channel-wise mean of (r, g, b, a) and the pixel of newpm at (x, y).
  uint32_t AvgPixel(int x, int y) const;
  // Adds factor times each channel of pixel to the matching accumulator.
  static void MulRGBA(uint32_t pixel, float& r, float& g, float& b, float& a, float factor);
  // Splits pixel into its channels.
  static void GetRGBA(uint32_t pixel, float& r, float& g, float& b, float& a);
  // Clamps each channel to 0..255 and packs them as ARGB (alpha in the top byte).
  static uint32_t RGBA(int r, int g, int b, int a);

 protected:
  // Calls Filter for every pixel of the pass, column by column (x outer, y inner).
  virtual void FilterAll() = 0;
  // newpm at (x, y) <- MaxPixel(x, y): spreads the loaded pixel onto a neighbour.
  void SpreadTo(int x, int y) { SafeWritePixel(newpm, x, y, MaxPixel(x, y)); }
  // The error text of SetSetting for a key this effect does not have.
  std::string UnknownSetting(const std::string& key) const;
  // The error text of SetSetting for a value that is not what the key needs.
  std::string MalformedSetting(const std::string& key, std::string_view needed, const std::string& value) const;

 private:
  ImagePtr Process(const ImagePtr& image, int passes);
  void RunPass();
};

// The base of the concrete effects: the pixel loop calls Effect::Filter directly,
// so a pass costs no virtual call per pixel. Effect names itself by CLASSNAME.
template <typename Effect>
class TEffect : public TFilter {
 public:
  std::string ToString() const final { return std::string(Effect::CLASSNAME); }

 protected:
  void FilterAll() final {
    auto& effect = static_cast<Effect&>(*this);
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) effect.Effect::Filter(x, y);
    }
  }
};

// The pixel helpers below run for every pixel, so they are inline.

inline uint32_t TFilter::MaxPixel(int x, int y) const {
  const uint32_t p = SafeReadPixel(newpm, x, y);
  return RGBA(TruncateChannel(std::max(r, static_cast<float>(RedOf(p)))),
              TruncateChannel(std::max(g, static_cast<float>(GreenOf(p)))),
              TruncateChannel(std::max(b, static_cast<float>(BlueOf(p)))),
              TruncateChannel(std::max(a, static_cast<float>(AlphaOf(p)))));
}

inline void TFilter::MulRGBA(uint32_t pixel, float& r, float& g, float& b, float& a, float factor) {
  // Each product is exact in double precision and only the running sum is
  // rounded to a float, once per addition: the kernel results depend on it.
  const auto add = [factor](float& sum, uint32_t channel) {
    sum = static_cast<float>(static_cast<double>(sum) + static_cast<double>(factor) * channel);
  };
  add(r, RedOf(pixel));
  add(g, GreenOf(pixel));
  add(b, BlueOf(pixel));
  add(a, AlphaOf(pixel));
}

inline void TFilter::GetRGBA(uint32_t pixel, float& r, float& g, float& b, float& a) {
  r = static_cast<float>(RedOf(pixel));
  g = static_cast<float>(GreenOf(pixel));
  b = static_cast<float>(BlueOf(pixel));
  a = static_cast<float>(AlphaOf(pixel));
}

inline uint32_t TFilter::RGBA(int r, int g, int b, int a) {
  const auto channel = [](int value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); };
  return Argb(channel(a), channel(r), channel(g), channel(b));
}

}  // namespace tessarin
