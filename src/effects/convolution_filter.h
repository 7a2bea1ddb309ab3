#pragma once

#include <map>
#include <string>
#include <string_view>

#include "effects/filter.h"
#include "effects/kernal.h"

namespace tessarin {

// Convolves every pixel, alpha included, with a 3 x 3 kernel chosen by name.
class TConvolutionFilter final : public TEffect<TConvolutionFilter> {
 public:
  static constexpr std::string_view CLASSNAME = "TConvolutionFilter";
  // The kernel the effect starts with, as its chooser does.
  static constexpr std::string_view FIRSTKERNAL = "Blur";

  // Fills the kernel table and chooses FIRSTKERNAL.
  TConvolutionFilter();

  std::map<std::string, TKernal> kernals;  // the seven kernels by name, in ascending name order
  TKernal kernal;                          // the kernel in use

  std::string Description() const override { return "Use the dropdrop to pick an Convolution Filter."; }
  void Filter(int x, int y) override;

  // Makes the kernel of that name the one in use; false (the kernel unchanged) for an unknown name.
  bool Set(const std::string& name);
  // The kernel names in ascending order.
  std::vector<std::string> KernelNames() const;

  // The kernel chooser, with no kernel chosen and FIRSTKERNAL as its prompt.
  std::vector<TEffectControl> Controls() const override;
  std::vector<std::string> SettingKeys() const override { return {"kernel"}; }
  // kernel=NAME, one of the names of kernals.
  std::optional<std::string> SetSetting(const std::string& key, const std::string& value) override;
};

}  // namespace tessarin
