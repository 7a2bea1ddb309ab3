/*
 * Maps effect class names to the display name the Effects window lists and to the captions of
 * their setting keys, from one static table searched in order.
 */
#include "app/effect_texts.h"

#include <string_view>
#include <utility>
#include <vector>

namespace tessarin {
namespace {

struct TEffectText {
  std::string_view className;
  const char* displayName;
  std::vector<std::pair<std::string_view, const char*>> captions;  // setting key, caption
};

const std::vector<TEffectText>& EffectTexts() {
  // Built once, on the first call; an effect with no settings, such as TBoldFilter, has an empty
  // caption list.
  static const std::vector<TEffectText> texts = {
      {"TGradientFilter", "Gradient", {{"begin", "Top colour"}, {"end", "Bottom colour"}}},
      {"TSizeFilter", "Resize", {{"multiplier", "Pixels per edge"}}},
      {"TMultiplierFilter", "Multiply", {{"multiplier", "Factor"}}},
      {"TBoldFilter", "Bold", {}},
      {"TOutlineFilter", "Outline", {{"color", "Colour"}, {"outlinea", "Edge opacity"}, {"cornera", "Corner opacity"}}},
      {"TConvolutionFilter", "Convolution", {{"kernel", "Kernel"}}},
  };
  return texts;
}

const TEffectText* Find(const std::string& className) {
  for (const auto& text : EffectTexts()) {
    if (text.className == className) return &text;
  }
  return nullptr;
}

}  // namespace

QString EffectDisplayName(const std::string& className) {
  const TEffectText* text = Find(className);
  // E.g. "TSizeFilter" gives "Resize", while an unknown "TFooFilter" is shown as "TFooFilter".
  return text ? QString(text->displayName) : QString::fromStdString(className);
}

QString EffectControlCaption(const std::string& className, const std::string& key) {
  if (const TEffectText* text = Find(className)) {
    for (const auto& [captionKey, caption] : text->captions) {
      if (captionKey == key) return caption;
    }
  }
  // An unknown class or key gives an empty string, so the control's form row has no caption.
  return {};
}

}  // namespace tessarin
