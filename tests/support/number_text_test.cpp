/*
 * Tests ReadLeadingInteger. It skips leading whitespace, takes one optional sign, then reads
 * decimal digits, or hex after $ or binary after %, stopping at the first character that is not a
 * digit of that base. Text without digits yields 0, and values beyond int saturate to INT_MAX or
 * INT_MIN.
 */
#include "support/number_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace tessarin {
namespace {

struct NumberCase {
  const char* text;
  int expected;
};

TEST(ReadLeadingIntegerTest, ReadsTheIntegerAtTheStart) {
  // Worked cases: "%102" reads binary 10 and stops at 2, giving 2; "$1g" gives 1. "- 5" and "+-5"
  // give 0 because digits or a prefix must follow the single sign at once, and "$-1" gives 0
  // because the sign may not follow the prefix.
  const NumberCase cases[] = {
      {"512", 512},        {"5", 5},           {"51", 51},         {"  +12abc", 12},  {"\t7", 7},
      {"-3", -3},          {"-0", 0},          {"007", 7},         {"256 x 256", 256}, {"12.9", 12},
      {"$ff", 255},        {"$FF", 255},       {"-$ff", -255},     {"$1g", 1},        {"%101", 5},
      {"%102", 2},         {"-%11", -3},       {"x", 0},           {"", 0},           {"   ", 0},
      {"$", 0},            {"%", 0},           {"-", 0},           {"+", 0},          {"- 5", 0},
      {"+-5", 0},          {"a12", 0},         {"ff", 0},          {"$-1", 0},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(ReadLeadingInteger(c.text), c.expected) << "text \"" << c.text << "\"";
}

TEST(ReadLeadingIntegerTest, ValuesBeyondTheRangeSaturate) {
  // One past INT_MAX saturates, "-2147483648" is exactly INT_MIN, and a hex value too wide for 32
  // bits also saturates.
  const NumberCase cases[] = {
      {"2147483647", INT_MAX},          {"2147483648", INT_MAX},       {"99999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},         {"-2147483649", INT_MIN},      {"-99999999999999999999", INT_MIN},
      {"$7fffffff", INT_MAX},           {"$ffffffffffff", INT_MAX},    {"-$80000000", INT_MIN},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(ReadLeadingInteger(c.text), c.expected) << "text \"" << c.text << "\"";
}

}  // namespace
}  // namespace tessarin
