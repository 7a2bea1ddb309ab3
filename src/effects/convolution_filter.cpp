/*
 * The convolution effect: a named table of 3 x 3 kernels, and a per-pixel weighted sum over the
 * source neighbourhood divided by the kernel's weight. Also the single "kernel" setting and
 * chooser that pick a kernel by name.
 */
#include "effects/convolution_filter.h"

#include "effects/setting_text.h"

namespace tessarin {
namespace {

// A divisor of 0 makes TKernal::Create use the sum of the weights. Blur sums to 9, so its result
// is the neighbourhood mean; Sharpen sums to 8; Emboss2 gives 6 outright.
std::map<std::string, TKernal> StandardKernals() {
  return {
      {"Blur", TKernal::Create({1, 1, 1, 1, 1, 1, 1, 1, 1}, 0)},
      {"Sharpen", TKernal::Create({-1, -1, -1, -1, 16, -1, -1, -1, -1}, 0)},
      {"Sharpness", TKernal::Create({0, -1, 0, -1, 5, -1, 0, -1, 0}, 0)},
      {"BoxBlur", TKernal::Create({0.111f, 0.111f, 0.111f, 0.111f, 0.111f, 0.111f, 0.111f, 0.111f, 0.111f}, 0)},
      {"EdgeDetect", TKernal::Create({-0.125f, -0.125f, -0.125f, -0.125f, 1, -0.125f, -0.125f, -0.125f, -0.125f}, 0)},
      {"Emboss", TKernal::Create({-1, 0, 0, 0, 1, 0, 0, 0, 1}, 0)},
      {"Emboss2", TKernal::Create({-3, 0, 0, 0, 6, 0, 0, 0, 3}, 6)},
  };
}

}  // namespace

TConvolutionFilter::TConvolutionFilter() : kernals(StandardKernals()) { Set(std::string(FIRSTKERNAL)); }

void TConvolutionFilter::Filter(int x, int y) {
  // The accumulators are base members still holding the previous pixel, so they must start from
  // zero.
  r = g = b = a = 0;
  int i = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    // i runs row by row (dy outer, dx inner), so kernal[0] weights the top-left neighbour and
    // kernal[4] the pixel itself.
    for (int dx = -1; dx <= 1; ++dx) MulRGBA(SafeReadPixel(currentpm, x + dx, y + dy), r, g, b, a, kernal.kernal[i++]);
  }
  // weight is never 0, because Create turns a zero sum into 1.
  r /= kernal.weight;
  g /= kernal.weight;
  b /= kernal.weight;
  a /= kernal.weight;
  // Negative sums, as EdgeDetect gives on flat areas, end at 0 because RGBA clamps each channel to
  // 0..255.
  SafeWritePixel(newpm, x, y, RGBA(TruncateChannel(r), TruncateChannel(g), TruncateChannel(b), TruncateChannel(a)));
}

bool TConvolutionFilter::Set(const std::string& name) {
  const auto found = kernals.find(name);
  // An unknown name leaves the current kernel in place.
  if (found == kernals.end()) return false;
  kernal = found->second;
  return true;
}

std::optional<std::string> TConvolutionFilter::SetSetting(const std::string& key, const std::string& value) {
  if (key != "kernel") return UnknownSetting(key);
  if (Set(value)) return std::nullopt;
  // The error lists the names in the map's ascending order, so "BoxBlur" comes before "Emboss".
  return ToString() + ": there is no kernel \"" + value + "\"; the kernels are: " + JoinNames(KernelNames()) + ".";
}

std::vector<std::string> TConvolutionFilter::KernelNames() const {
  std::vector<std::string> names;
  for (const auto& entry : kernals) names.push_back(entry.first);
  return names;
}

std::vector<TEffectControl> TConvolutionFilter::Controls() const {
  return {ChoiceControl("kernel", 4, 4, 120, KernelNames(), std::string(FIRSTKERNAL))};
}

}  // namespace tessarin
