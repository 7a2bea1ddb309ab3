/*
 * A fixed table of the six effect classes, each paired with its class name and a factory. Both the
 * name list and the creation by name read from this one table, so their names and order always
 * agree.
 */
#include "effects/effect_registry.h"

#include <array>

#include "effects/bold_filter.h"
#include "effects/convolution_filter.h"
#include "effects/gradient_filter.h"
#include "effects/multiplier_filter.h"
#include "effects/outline_filter.h"
#include "effects/size_filter.h"

namespace tessarin {
namespace {

struct EffectFactory {
  std::string_view name;
  std::unique_ptr<TFilter> (*create)();
};

template <typename Effect>
constexpr EffectFactory FactoryOf() {
  // The lambda captures nothing, so it converts to the plain function pointer the table stores,
  // and the table can stay constexpr.
  return {Effect::CLASSNAME, [] { return std::unique_ptr<TFilter>(std::make_unique<Effect>()); }};
}

// This order is the order EffectNames returns.
constexpr std::array kFactories = {
    FactoryOf<TGradientFilter>(), FactoryOf<TSizeFilter>(),    FactoryOf<TMultiplierFilter>(),
    FactoryOf<TBoldFilter>(),     FactoryOf<TOutlineFilter>(), FactoryOf<TConvolutionFilter>(),
};

}  // namespace

const std::vector<std::string>& EffectNames() {
  // The list is built on the first call; later calls return the same vector.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& factory : kFactories) list.emplace_back(factory.name);
    return list;
  }();
  return names;
}

// The search is linear and the first entry with an equal name wins.
std::unique_ptr<TFilter> CreateEffect(std::string_view name) {
  for (const auto& factory : kFactories) {
    if (factory.name == name) return factory.create();
  }
  return nullptr;
}

}  // namespace tessarin
