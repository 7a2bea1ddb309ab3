/*
 * Checks the sheet's name allocation against a plain linear rule: a free base name is used as it
 * is, otherwise base_N with the smallest free N from 2 upward. A seeded random run of creations
 * and removals compares each created name, the final entry order and FindName lookups with that
 * rule. A second test checks that Remove and Clear free names for reuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "sheet_fixture.h"

namespace tessarin {
namespace {

// The unique-name rule as a plain scan of the names in use.
std::string ReferenceUniqueName(const std::vector<std::string>& names, const std::string& base) {
  const auto taken = [&names](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  std::string candidate = base;
  // Numbering starts at 2 and never produces _1. With a and a_2 taken, base a gives a_3; with a_2
  // taken, base a_2 gives a_2_2.
  for (int n = 2; taken(candidate); ++n) candidate = base + "_" + std::to_string(n);
  return candidate;
}

// Random additions and removals over a few bases, some of which look like
// numbered names themselves, give exactly the names of the plain rule.
TEST_F(SheetTest, IndexedNamesMatchThePlainRuleThroughAdditionsAndRemovals) {
  const std::vector<std::string> bases{"a", "a_2", "a_3", "a_02", "a_", "b_1", "a_2_2", "hero"};
  // The fixed seed makes the 4000 steps repeat exactly from run to run.
  std::mt19937 random(11);
  std::vector<std::string> expected;
  for (int step = 0; step < 4000; ++step) {
    // About one step in three removes an entry, and only when one exists.
    const bool remove = !expected.empty() && random() % 3 == 0;
    if (remove) {
      const size_t victim = random() % expected.size();
      // The sheet and the reference list drop the same name at each removal, so their orders stay
      // comparable at the end.
      sheet.Remove(sheet.FindName(expected[victim]));
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(victim));
      continue;
    }
    const std::string& base = bases[random() % bases.size()];
    expected.push_back(ReferenceUniqueName(expected, base));
    // Only the name is compared; size and position are fixed filler.
    ASSERT_EQ(sheet.Create(base, 1, 1, -10, -10)->name, expected.back()) << "step " << step;
  }
  std::vector<std::string> actual;
  for (const auto& entry : sheet.rectList) actual.push_back(entry->name);
  EXPECT_EQ(actual, expected);
  for (const auto& name : expected) EXPECT_EQ(sheet.FindName(name)->name, name);
}

TEST_F(SheetTest, RemovedAndClearedNamesAreNoLongerFound) {
  auto hero = sheet.Create("hero", 1, 1, -10, -10);
  sheet.Create("hero", 1, 1, -10, -10);
  // Removing hero frees that name while hero_2 stays registered under its own name.
  sheet.Remove(hero);
  EXPECT_EQ(sheet.FindName("hero"), nullptr);
  EXPECT_NE(sheet.FindName("hero_2"), nullptr);
  // Clear frees every name, so numbering starts over with hero and then hero_2.
  sheet.Clear();
  EXPECT_EQ(sheet.FindName("hero_2"), nullptr);
  EXPECT_EQ(sheet.Create("hero", 1, 1, -10, -10)->name, "hero");
  EXPECT_EQ(sheet.Create("hero", 1, 1, -10, -10)->name, "hero_2");
}

}  // namespace
}  // namespace tessarin
