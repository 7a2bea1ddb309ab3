#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "effects/filter.h"

namespace tessarin {

// The class names of the six effects, in the order the Effects window lists them.
const std::vector<std::string>& EffectNames();

// A new effect of that class name with its default settings; null for any other name.
std::unique_ptr<TFilter> CreateEffect(std::string_view name);

}  // namespace tessarin
