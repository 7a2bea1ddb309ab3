/*
 * Tests SmallestSize, which finds the smallest power-of-two texture that places every entry of a
 * sheet at a given spacing without exceeding a side cap, or gives nullopt. It also checks that the
 * sheet is left packed at the size found. Each case builds a fresh sheet from plain boxes.
 */
#include "pack/smallest_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/notices.h"

namespace tessarin {
namespace {

struct Box {
  int w, h;
};

struct SizeCase {
  std::string what;
  std::vector<Box> entries;
  int spacing;
  int maxSide;
  std::optional<TTextureSize> expected;
};

TEST(SmallestSizeTest, SmallestPowerOfTwoThatPlacesEveryEntry) {
  // The 40 x 40 and 30 x 30 cases show the width doubling before the height, and a cap of 200
  // still allows 128.
  const std::vector<SizeCase> cases = {
      {"four squares fill 64 x 64", {{32, 32}, {32, 32}, {32, 32}, {32, 32}}, 0, 16384, TTextureSize{64, 64}},
      // The area fits 64 x 64, but the 30 x 30 finds no place beside or below the 40 x 40.
      {"first fit fails at 64 x 64, width grows first", {{40, 40}, {30, 30}}, 0, 16384, TTextureSize{128, 64}},
      {"spacing makes a row of four too wide", {{32, 32}, {32, 32}, {32, 32}, {32, 32}}, 1, 16384,
       TTextureSize{128, 128}},
      {"an entry may touch the edges whatever the spacing", {{64, 64}}, 5, 16384, TTextureSize{64, 64}},
      {"a tall entry starts from its own height", {{4, 1000}}, 1, 16384, TTextureSize{4, 1024}},
      {"an empty sheet", {}, 1, 16384, TTextureSize{1, 1}},
      {"two squares that neither sit side by side nor stacked", {{9000, 9000}, {9000, 9000}}, 0, 16384,
       std::nullopt},
      {"wider than the largest texture", {{16385, 1}}, 0, 16384, std::nullopt},
      {"capped below what is needed", {{40, 40}, {30, 30}}, 0, 100, std::nullopt},
      {"a cap that is not a power of two", {{40, 40}, {30, 30}}, 0, 200, TTextureSize{128, 64}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SilentNotices notices;
    TSheet sheet(notices, 1);
    // The names repeat because only the sizes matter to the search.
    for (const auto& box : c.entries) sheet.Create("e", box.w, box.h, -10, -10);
    EXPECT_EQ(SmallestSize(sheet, c.spacing, c.maxSide), c.expected);
  }
}

TEST(SmallestSizeTest, LeavesTheSheetPackedAtTheSizeFound) {
  SilentNotices notices;
  TSheet sheet(notices, 1);
  const RectPtr big = sheet.Create("big", 40, 40, -10, -10);
  const RectPtr small = sheet.Create("small", 30, 30, -10, -10);
  // With spacing 2, the 30 x 30 entry lands at x 42: 40 for the big entry plus 2 cells of gap.
  ASSERT_EQ(SmallestSize(sheet, 2, 16384), (TTextureSize{128, 64}));
  EXPECT_EQ(std::vector<int>({big->x, big->y, big->packed, small->x, small->y, small->packed}),
            std::vector<int>({0, 0, 1, 42, 0, 1}));
}

}  // namespace
}  // namespace tessarin
