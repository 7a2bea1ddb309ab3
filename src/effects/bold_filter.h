#pragma once

#include <string_view>

#include "effects/filter.h"

namespace tessarin {

// Spreads every pixel onto its four edge neighbours by channel-wise maximum.
class TBoldFilter final : public TEffect<TBoldFilter> {
 public:
  static constexpr std::string_view CLASSNAME = "TBoldFilter";

  std::string Description() const override { return "Increases the volume of the graphic."; }
  void Filter(int x, int y) override;
};

}  // namespace tessarin
