/*
 * Checks the controls each registered effect offers, rendering each control as one line of kind,
 * key, place, size and either its range, its colour or its choices. It also checks that control
 * values turned into setting text round-trip through SetSetting.
 */
#include <gtest/gtest.h>

#include "effects/effect_registry.h"
#include "support/spinner_value.h"

namespace tessarin {
namespace {

using Kind = TEffectControl::Kind;

// A control's kind, key, place and range as one line, for comparing tables.
std::string Line(const TEffectControl& c) {
  // Any kind other than spinner or swatch prints as choice.
  const char* kind = c.kind == Kind::Spinner ? "spinner" : c.kind == Kind::Swatch ? "swatch" : "choice";
  std::string line = std::string(kind) + " " + c.key + " " + std::to_string(c.x) + "," + std::to_string(c.y) + " " +
                     std::to_string(c.w) + "x" + std::to_string(c.h);
  // Only spinners carry a range, a step and a value; the value passes through SpinnerSettingText,
  // so it prints exactly as a setting would be written.
  if (c.kind == Kind::Spinner) {
    line += " " + PrettyFloat(c.low) + ".." + PrettyFloat(c.high) + " step " + PrettyFloat(c.precision) + " = " +
            SpinnerSettingText(c, c.value);
  }
  if (c.kind == Kind::Swatch) line += " " + ColourSettingText(c.colour);
  for (const auto& item : c.items) line += " " + item;
  // A prompt, when present, follows the items in brackets, as "[Blur]" does for the kernel choice.
  if (!c.prompt.empty()) line += " [" + c.prompt + "]";
  return line;
}

TEST(EffectControls, EachEffectShowsItsControlsAtTheirPlaces) {
  const std::map<std::string, std::vector<std::string>> expected = {
      {"TGradientFilter", {"swatch begin 4,4 20x20 255,255,255", "swatch end 28,4 20x20 0,0,0"}},
      {"TSizeFilter", {"spinner multiplier 4,28 65x20 -10..99 step 1 = 1"}},
      {"TMultiplierFilter", {"spinner multiplier 4,28 65x20 0..2 step 0.01 = 0.96"}},
      {"TBoldFilter", {}},
      {"TOutlineFilter",
       {"swatch color 4,4 20x20 0,0,0", "spinner outlinea 4,28 65x20 0..1 step 0.01 = 0.25",
        "spinner cornera 4,52 65x20 0..1 step 0.01 = 0.75"}},
      {"TConvolutionFilter",
       {"choice kernel 4,4 120x16 Blur BoxBlur EdgeDetect Emboss Emboss2 Sharpen Sharpness [Blur]"}},
  };
  // expected.at throws for a registered name missing from the table, so an effect added without
  // listing its controls fails this test.
  for (const auto& name : EffectNames()) {
    std::vector<std::string> lines;
    for (const auto& control : CreateEffect(name)->Controls()) lines.push_back(Line(control));
    EXPECT_EQ(lines, expected.at(name)) << name;
  }
}

TEST(EffectControls, ControlValuesGoBackAsSettings) {
  auto size = CreateEffect("TSizeFilter");
  const TEffectControl spinner = size->Controls().at(0);
  // A whole spinner gives the whole number of a typed value such as 2.7.
  EXPECT_EQ(SpinnerSettingText(spinner, 2.7), "2");
  // The whole-number text truncates towards zero, so -3.5 gives "-3" rather than "-4".
  EXPECT_EQ(SpinnerSettingText(spinner, -3.5), "-3");
  // SetSetting returns no error text on success.
  ASSERT_EQ(size->SetSetting(spinner.key, SpinnerSettingText(spinner, 2.7)), std::nullopt);
  EXPECT_EQ(size->Controls().at(0).value, 2);

  auto outline = CreateEffect("TOutlineFilter");
  const auto controls = outline->Controls();
  ASSERT_EQ(outline->SetSetting(controls[0].key, ColourSettingText({1, 2, 3})), std::nullopt);
  ASSERT_EQ(outline->SetSetting(controls[1].key, SpinnerSettingText(controls[1], 0.5)), std::nullopt);
  EXPECT_EQ(Line(outline->Controls()[0]), "swatch color 4,4 20x20 1,2,3");
  EXPECT_EQ(Line(outline->Controls()[1]), "spinner outlinea 4,28 65x20 0..1 step 0.01 = 0.5");
}

}  // namespace
}  // namespace tessarin
