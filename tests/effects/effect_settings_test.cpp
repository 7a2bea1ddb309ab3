/*
 * Checks that the registry creates each of the six effects by exact class name, each time with
 * fresh defaults. It also checks that SetSetting parses text values, clamps them to the control
 * ranges, and rejects unknown keys or malformed text with a message while changing nothing.
 * SettingsOf renders an effect's settings as text, so whole states can be compared before and
 * after a setting.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "effects/bold_filter.h"
#include "effects/convolution_filter.h"
#include "effects/effect_registry.h"
#include "effects/gradient_filter.h"
#include "effects/multiplier_filter.h"
#include "effects/outline_filter.h"
#include "effects/size_filter.h"

namespace tessarin {
namespace {

TEST(EffectRegistry, CreatesTheSixEffectsByClassNameInListOrder) {
  const struct {
    const char* name;
    const char* description;
  } effects[] = {
      {"TGradientFilter", "Define and apply color gradient."},
      {"TSizeFilter", "Resize image adding TWICE the value below to each edge."},
      {"TMultiplierFilter", "Each pixel is multiplied by the value below."},
      {"TBoldFilter", "Increases the volume of the graphic."},
      {"TOutlineFilter", "Applies and outline using the color below."},
      {"TConvolutionFilter", "Use the dropdrop to pick an Convolution Filter."},
  };
  // The order of EffectNames is checked as well as its length.
  ASSERT_EQ(EffectNames().size(), std::size(effects));
  for (size_t i = 0; i < std::size(effects); ++i) {
    EXPECT_EQ(EffectNames()[i], effects[i].name);
    const auto effect = CreateEffect(effects[i].name);
    ASSERT_NE(effect, nullptr) << effects[i].name;
    EXPECT_EQ(effect->ToString(), effects[i].name);
    EXPECT_EQ(effect->Description(), effects[i].description);
  }
  // Lookup is case-sensitive, and neither the base class name nor an empty name creates an effect.
  EXPECT_EQ(CreateEffect("tsizefilter"), nullptr);
  EXPECT_EQ(CreateEffect("TFilter"), nullptr);
  EXPECT_EQ(CreateEffect(""), nullptr);
}

TEST(EffectRegistry, EachCreationStartsFromTheDefaults) {
  auto first = CreateEffect("TSizeFilter");
  // A change to the first instance must not carry over into later creations.
  ASSERT_EQ(first->SetSetting("multiplier", "7"), std::nullopt);
  const auto second = CreateEffect("TSizeFilter");
  EXPECT_EQ(dynamic_cast<TSizeFilter&>(*second).multiplier, 1);
}

// The settings of an effect as text, to compare whole states.
std::string SettingsOf(const TFilter& effect) {
  std::ostringstream out;
  // The casts are tried in turn; an effect that matches none of them, such as TBoldFilter, gives
  // an empty string.
  if (const auto* e = dynamic_cast<const TGradientFilter*>(&effect)) {
    out << e->cpBegin.r << "," << e->cpBegin.g << "," << e->cpBegin.b << " " << e->cpEnd.r << "," << e->cpEnd.g << ","
        << e->cpEnd.b;
  } else if (const auto* e = dynamic_cast<const TSizeFilter*>(&effect)) {
    out << e->multiplier;
  } else if (const auto* e = dynamic_cast<const TMultiplierFilter*>(&effect)) {
    out << e->multiplier;
  } else if (const auto* e = dynamic_cast<const TOutlineFilter*>(&effect)) {
    out << e->rcolor << "," << e->gcolor << "," << e->bcolor << " " << e->outlinea << " " << e->cornera;
  } else if (const auto* e = dynamic_cast<const TConvolutionFilter*>(&effect)) {
    // The current kernel shows as the name of each preset whose kernel and weight both match it,
    // e.g. "Blur" for the default.
    for (const auto& [name, kernel] : e->kernals) {
      if (kernel.kernal == e->kernal.kernal && kernel.weight == e->kernal.weight) out << name;
    }
  }
  return out.str();
}

TEST(EffectSettings, DefaultsOfEveryEffect) {
  const struct {
    const char* effect;
    const char* settings;
  } cases[] = {
      {"TGradientFilter", "255,255,255 0,0,0"}, {"TSizeFilter", "1"},       {"TMultiplierFilter", "0.96"},
      {"TBoldFilter", ""},                      {"TOutlineFilter", "0,0,0 0.25 0.75"}, {"TConvolutionFilter", "Blur"},
  };
  for (const auto& c : cases) EXPECT_EQ(SettingsOf(*CreateEffect(c.effect)), c.settings) << c.effect;
  // The outline's offsets have no control, so their zero defaults are checked directly.
  const TOutlineFilter outline;
  EXPECT_EQ(outline.xoff, 0);
  EXPECT_EQ(outline.yoff, 0);
}

TEST(EffectSettings, ValuesAreClampedToTheControlRanges) {
  const struct {
    const char *effect, *key, *value, *settings;
  } cases[] = {
      {"TSizeFilter", "multiplier", "5", "5"},
      {"TSizeFilter", "multiplier", "-11", "-10"},
      {"TSizeFilter", "multiplier", "150", "99"},
      {"TSizeFilter", "multiplier", "1e1", "10"},
      {"TSizeFilter", "multiplier", "-99999999999999999999", "-10"},
      {"TMultiplierFilter", "multiplier", "0.5", "0.5"},
      {"TMultiplierFilter", "multiplier", "3", "2"},
      {"TMultiplierFilter", "multiplier", "-1", "0"},
      {"TGradientFilter", "begin", "1,2,3", "1,2,3 0,0,0"},
      {"TGradientFilter", "end", "300,-5,128", "255,255,255 255,0,128"},
      {"TOutlineFilter", "color", "10,20,30", "10,20,30 0.25 0.75"},
      {"TOutlineFilter", "outlinea", "2", "0,0,0 1 0.75"},
      {"TOutlineFilter", "cornera", "-1", "0,0,0 0.25 0"},
      {"TOutlineFilter", "outlinea", "0.5", "0,0,0 0.5 0.75"},
      {"TConvolutionFilter", "kernel", "Sharpen", "Sharpen"},
      {"TConvolutionFilter", "kernel", "EdgeDetect", "EdgeDetect"},
  };
  // Values out of range are clamped rather than refused: "150" becomes 99 and "-11" becomes -10.
  // "1e1" counts as the whole number 10, and a value too large for any integer still clamps to
  // -10. Colour parts clamp one by one, so 300,-5,128 becomes 255,0,128.
  for (const auto& c : cases) {
    const auto effect = CreateEffect(c.effect);
    EXPECT_EQ(effect->SetSetting(c.key, c.value), std::nullopt) << c.effect << " " << c.key << "=" << c.value;
    EXPECT_EQ(SettingsOf(*effect), c.settings) << c.effect << " " << c.key << "=" << c.value;
  }
}

// An unknown-key message lists the effect's keys, and a key that differs only in case, like
// "Begin", counts as unknown. A whole number rejects fractions, empty text and a leading space; a
// number rejects nan, inf and trailing text; a colour needs exactly three integer parts; and
// kernel names are matched case-sensitively.
TEST(EffectSettings, UnknownKeysAndMalformedValuesAreErrorsThatChangeNothing) {
  const struct {
    const char *effect, *key, *value, *error;
  } cases[] = {
      {"TSizeFilter", "size", "1", "TSizeFilter has no setting \"size\"; its settings are: multiplier."},
      {"TBoldFilter", "multiplier", "1", "TBoldFilter has no settings."},
      {"TOutlineFilter", "colour", "1,2,3", "TOutlineFilter has no setting \"colour\"; its settings are: color, outlinea, cornera."},
      {"TGradientFilter", "Begin", "1,2,3", "TGradientFilter has no setting \"Begin\"; its settings are: begin, end."},
      {"TSizeFilter", "multiplier", "2.5", "TSizeFilter: multiplier needs a whole number, not \"2.5\"."},
      {"TSizeFilter", "multiplier", "", "TSizeFilter: multiplier needs a whole number, not \"\"."},
      {"TSizeFilter", "multiplier", " 3", "TSizeFilter: multiplier needs a whole number, not \" 3\"."},
      {"TMultiplierFilter", "multiplier", "x", "TMultiplierFilter: multiplier needs a number, not \"x\"."},
      {"TMultiplierFilter", "multiplier", "nan", "TMultiplierFilter: multiplier needs a number, not \"nan\"."},
      {"TMultiplierFilter", "multiplier", "0.5x", "TMultiplierFilter: multiplier needs a number, not \"0.5x\"."},
      {"TOutlineFilter", "cornera", "inf", "TOutlineFilter: cornera needs a number, not \"inf\"."},
      {"TGradientFilter", "begin", "1,2", "TGradientFilter: begin needs a colour R,G,B, not \"1,2\"."},
      {"TGradientFilter", "end", "1,2,3,4", "TGradientFilter: end needs a colour R,G,B, not \"1,2,3,4\"."},
      {"TGradientFilter", "end", "1,,3", "TGradientFilter: end needs a colour R,G,B, not \"1,,3\"."},
      {"TOutlineFilter", "color", "1.5,2,3", "TOutlineFilter: color needs a colour R,G,B, not \"1.5,2,3\"."},
      {"TConvolutionFilter", "kernel", "blur",
       "TConvolutionFilter: there is no kernel \"blur\"; the kernels are: Blur, BoxBlur, EdgeDetect, Emboss, Emboss2, "
       "Sharpen, Sharpness."},
  };
  // Each case starts from a fresh instance, so comparing against the defaults snapshot shows that
  // a failed SetSetting leaves every setting as created.
  for (const auto& c : cases) {
    const auto effect = CreateEffect(c.effect);
    const std::string defaults = SettingsOf(*effect);
    EXPECT_EQ(effect->SetSetting(c.key, c.value), c.error) << c.effect << " " << c.key << "=" << c.value;
    EXPECT_EQ(SettingsOf(*effect), defaults) << c.effect << " " << c.key << "=" << c.value;
  }
}

}  // namespace
}  // namespace tessarin
