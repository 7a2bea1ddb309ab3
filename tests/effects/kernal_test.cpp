/*
 * Checks three things about convolution kernels: how a kernel gets its divisor, which named
 * kernels the filter offers and with what divisors, and how choosing a kernel by name copies it
 * into the filter's active kernel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/convolution_filter.h"

namespace tessarin {
namespace {

// With divisor 0 the divisor becomes the sum of the nine entries. For example, 1 + 2 + 3 gives 6.
// A sum of 0, as in 1 + -1, falls back to 1, while a negative sum such as -2 is kept. A nonzero
// divisor is used as given.
TEST(Kernal, ZeroDivisorBecomesTheFloatSumOrOne) {
  EXPECT_EQ(TKernal::Create({1, 2, 3, 0, 0, 0, 0, 0, 0}, 0).weight, 6.0f);
  EXPECT_EQ(TKernal::Create({1, 2, 3, 0, 0, 0, 0, 0, 0}, 4).weight, 4.0f);
  EXPECT_EQ(TKernal::Create({1, -1, 0, 0, 0, 0, 0, 0, 0}, 0).weight, 1.0f);
  EXPECT_EQ(TKernal::Create({-2, 0, 0, 0, 0, 0, 0, 0, 0}, 0).weight, -2.0f);
  const TKernal fresh;
  EXPECT_EQ(fresh.weight, 0.0f);
  EXPECT_EQ(fresh.kernal, (std::array<float, 9>{}));
}

TEST(Kernal, TheSevenKernelsInNameOrderWithTheirDivisors) {
  const TConvolutionFilter effect;
  std::vector<std::string> names;
  std::vector<float> divisors;
  // The map is iterated in ascending name order, so a prefix such as Emboss comes before Emboss2.
  for (const auto& [name, kernel] : effect.kernals) {
    names.push_back(name);
    divisors.push_back(kernel.weight);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Blur", "BoxBlur", "EdgeDetect", "Emboss", "Emboss2", "Sharpen", "Sharpness"}));
  EXPECT_EQ(divisors, (std::vector<float>{9, 0.9990000128746033f, 1, 1, 6, 8, 1}));
  EXPECT_EQ(effect.kernals.at("Sharpness").kernal, (std::array<float, 9>{0, -1, 0, -1, 5, -1, 0, -1, 0}));
  EXPECT_EQ(effect.kernals.at("Emboss").kernal, (std::array<float, 9>{-1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

// Names must match exactly, including case. A failed Set returns false and leaves the active
// kernel as it was.
TEST(Kernal, SetChoosesByExactNameAndKeepsTheKernelOtherwise) {
  TConvolutionFilter effect;
  EXPECT_EQ(effect.kernal.kernal, effect.kernals.at("Blur").kernal);  // ready to run without its chooser
  EXPECT_TRUE(effect.Set("Emboss2"));
  EXPECT_EQ(effect.kernal.weight, 6.0f);
  EXPECT_EQ(effect.kernal.kernal, effect.kernals.at("Emboss2").kernal);
  EXPECT_FALSE(effect.Set("emboss"));
  EXPECT_EQ(effect.kernal.kernal, effect.kernals.at("Emboss2").kernal);
}

}  // namespace
}  // namespace tessarin
