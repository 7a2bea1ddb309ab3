/*
 * Tests the spinner helpers (Round, PrettyFloat, NumFilterLetsThrough, ReadLeadingNumber) and
 * TSpinnerValue. TSpinnerValue keeps a value, its text and a stepper: range and stepperMax count
 * steps as the span over the precision. SetSpinnerValue and CommitText clamp into the span and
 * update text and position, and StepTo sets the value from a stepper position. SetSpinnerValue
 * returns 1 when the input was already in the span, and CommitText and StepTo report whether the
 * value changed.
 */
#include "support/spinner_value.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tessarin {
namespace {

TEST(SpinnerRound, HalvesGoAwayFromZero) {
  const struct {
    double in, out;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {-0.5, -1}, {0.5, 1}, {2.4, 2}, {-2.4, -2}, {0.49, 0}, {0, 0}, {95.99999999999999, 96}};
  for (const auto& c : cases) EXPECT_EQ(Round(c.in), c.out) << c.in;
}

TEST(SpinnerPrettyFloat, WholeNumbersLoseDecimalsOthersKeepAtLeastOne) {
  const struct {
    double in;
    const char* out;
  } cases[] = {
      {0.1, "0.1"},   {-2, "-2"},           {1.0000001, "1.0"},   {0.25, "0.25"},           {1.5, "1.5"},
      {0, "0"},       {-0.0, "0"},          {0.96, "0.96"},       {1.23456, "1.23456"},     {-0.5, "-0.5"},
      {1e-7, "0.0"},  {99, "99"},           {-10, "-10"},         {123456.25, "123456.25"}, {3e9, "3000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrettyFloat(c.in), c.out) << c.in;
}

TEST(SpinnerNumFilter, LetsThroughBackspaceMinusPointAndDigitsOnly) {
  std::set<int> through;
  for (int code = 0; code < 256; ++code) {
    if (NumFilterLetsThrough(code)) through.insert(code);
  }
  // Code 8 is backspace; digits, minus and point are the only other codes let through.
  EXPECT_EQ(through, (std::set<int>{8, '-', '.', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
}

TEST(SpinnerReadLeadingNumber, ReadsTheNumberAtTheStartOrZero) {
  const struct {
    const char* in;
    double out;
  } cases[] = {{"1.23456", 1.23456}, {"1.2.3", 1.2}, {"--5", 0},  {"-", 0},     {"", 0},       {"abc", 0},
               {"-.5", -0.5},        {"3x", 3},     {" 7", 7},   {"nan", 0},   {"inf", 0},    {"5-", 5}};
  for (const auto& c : cases) EXPECT_EQ(ReadLeadingNumber(c.in), c.out) << c.in;
}

TEST(SpinnerValue, StartsAtZeroInTenSteps) {
  // The default span of 0..10 at precision 1 gives 10 steps.
  const TSpinnerValue spinner;
  EXPECT_EQ(spinner.value, 0);
  EXPECT_EQ(spinner.range, 10);
  EXPECT_EQ(spinner.stepperMax, 10);
  EXPECT_EQ(spinner.stepperPosition, 0);
  EXPECT_EQ(spinner.text, "0");
}

// The factor spinners of the effects: 0..2 in steps of 0.01.
TSpinnerValue FactorSpinner() {
  TSpinnerValue spinner;
  // A span of 2 at precision 0.01 gives 200 steps.
  spinner.SetSpinnerRange(0, 2);
  spinner.SetSpinnerPrecision(0.01);
  return spinner;
}

TEST(SpinnerValue, HundredthStepsPlaceTheStepper) {
  TSpinnerValue spinner = FactorSpinner();
  EXPECT_EQ(spinner.range, 200);
  EXPECT_EQ(spinner.stepperMax, 200);
  // 0.96 is in range, so 1 is returned, and its position is 0.96 / 0.01 = 96.
  EXPECT_EQ(spinner.SetSpinnerValue(0.96), 1);
  EXPECT_EQ(spinner.stepperPosition, 96);
  EXPECT_EQ(spinner.text, "0.96");
  EXPECT_EQ(spinner.GetSpinnerValue(), "0.96");
}

TEST(SpinnerValue, ClampsIntoTheRangeAndReportsIt) {
  TSpinnerValue spinner;
  // The span -10..99 is 109. A position is value minus -10, so 5 gives 15; 150 clamps to 99 and
  // returns 0, while the exact bounds return 1.
  spinner.SetSpinnerRange(-10, 99);
  const struct {
    double in;
    int result;
    double value;
    int position;
    const char* text;
  } cases[] = {{5, 1, 5, 15, "5"}, {150, 0, 99, 109, "99"}, {-11, 0, -10, 0, "-10"}, {99, 1, 99, 109, "99"}, {-10, 1, -10, 0, "-10"}};
  for (const auto& c : cases) {
    EXPECT_EQ(spinner.SetSpinnerValue(c.in), c.result) << c.in;
    EXPECT_EQ(spinner.value, c.value) << c.in;
    EXPECT_EQ(spinner.stepperPosition, c.position) << c.in;
    EXPECT_EQ(spinner.text, c.text) << c.in;
  }
}

TEST(SpinnerValue, NewRangeResetsTheValueNewPrecisionKeepsIt) {
  TSpinnerValue spinner;
  spinner.SetSpinnerRange(-10, 99);
  spinner.SetSpinnerValue(7);
  // Precision 0.5 gives 109 / 0.5 = 218 steps. The position stays at 17, which is 7 - (-10) in the
  // old whole steps.
  spinner.SetSpinnerPrecision(0.5);
  EXPECT_EQ(spinner.stepperMax, 218);
  EXPECT_EQ(spinner.value, 7);
  EXPECT_EQ(spinner.stepperPosition, 17);  // not recomputed for the new step
  EXPECT_EQ(spinner.text, "7");

  // A new range resets the value to its minimum, and range becomes 2 / 0.5 = 4 steps because the
  // precision is kept.
  spinner.SetSpinnerRange(2, 4);
  EXPECT_EQ(spinner.range, 4);
  EXPECT_EQ(spinner.value, 2);
  EXPECT_EQ(spinner.stepperPosition, 0);
  EXPECT_EQ(spinner.text, "2");
}

TEST(SpinnerValue, ZeroPrecisionDoesNotBreakTheStepper) {
  TSpinnerValue spinner;
  // Dividing by a precision of 0 gives stepperMax INT_MAX.
  spinner.SetSpinnerPrecision(0);
  EXPECT_EQ(spinner.stepperMax, 2147483647);
  EXPECT_EQ(spinner.SetSpinnerValue(0), 1);
  EXPECT_EQ(spinner.stepperPosition, 0);  // 0 / 0 is NaN
}

TEST(SpinnerValue, TypedTextCommitsUnroundedAndClamped) {
  TSpinnerValue spinner = FactorSpinner();
  // Typed text is not snapped to the precision: 1.23456 is kept, and its position is 123 from
  // 123.456.
  EXPECT_TRUE(spinner.CommitText("1.23456"));
  EXPECT_EQ(spinner.value, 1.23456);
  EXPECT_EQ(spinner.text, "1.23456");
  EXPECT_EQ(spinner.stepperPosition, 123);

  // 3 clamps to 2, the text is rewritten to "2", and the change is reported.
  EXPECT_TRUE(spinner.CommitText("3"));
  EXPECT_EQ(spinner.value, 2);
  EXPECT_EQ(spinner.text, "2");

  // The same value typed differently changes nothing, so the typed text stays.
  EXPECT_FALSE(spinner.CommitText("2.0"));
  EXPECT_EQ(spinner.text, "2.0");

  // Text that cannot be parsed reads as 0, which is a change from 2.
  EXPECT_TRUE(spinner.CommitText("x"));
  EXPECT_EQ(spinner.value, 0);
  EXPECT_EQ(spinner.text, "0");
}

TEST(SpinnerValue, StepperPositionSetsTheValue) {
  TSpinnerValue spinner = FactorSpinner();
  // Position 50 at step 0.01 gives 0.5. Moving to the same position again changes nothing and
  // returns false.
  EXPECT_TRUE(spinner.StepTo(50));
  EXPECT_EQ(spinner.value, 0.5);
  EXPECT_EQ(spinner.text, "0.5");
  EXPECT_EQ(spinner.stepperPosition, 50);
  EXPECT_FALSE(spinner.StepTo(50));
}

}  // namespace
}  // namespace tessarin
