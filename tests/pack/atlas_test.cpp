#include "pack/atlas.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <utility>

namespace tessarin {
namespace {

using Place = std::pair<int, int>;
using CellSet = std::set<Place>;

TRect Box(int x, int y, int w, int h) {
  TRect r;
  r.x = x, r.y = y, r.w = w, r.h = h;
  return r;
}

// Runs the first-fit search for a w x h entry and, when it fits, places it.
std::optional<Place> Fit(TAtlas& atlas, int w, int h) {
  TRect r = Box(-10, -10, w, h);
  if (!atlas.FindFirstFit(r)) {
    EXPECT_EQ(Place(r.x, r.y), Place(-10, -10)) << "a failed search must leave x and y alone";
    return std::nullopt;
  }
  atlas.PlaceRect(r);
  return Place(r.x, r.y);
}

CellSet Occupied(const TAtlas& atlas) {
  CellSet cells;
  for (int y = 0; y < atlas.mHeight; ++y) {
    for (int x = 0; x < atlas.mWidth; ++x) {
      if (atlas.GetCell(x, y)) cells.insert({x, y});
    }
  }
  return cells;
}

CellSet Cells(int x, int y, int w, int h) {
  CellSet cells;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) cells.insert({col, row});
  }
  return cells;
}

TEST(TAtlasTest, CreateKeepsAtLeastOneCellAndNoNegativeSpacing) {
  TAtlas atlas = TAtlas::Create(0, -5, -3);
  EXPECT_EQ(atlas.mWidth, 1);
  EXPECT_EQ(atlas.mHeight, 1);
  EXPECT_EQ(atlas.spacing, 0);
  EXPECT_TRUE(Occupied(atlas).empty());
  EXPECT_EQ(Fit(atlas, 1, 1), Place(0, 0));
  EXPECT_EQ(Fit(atlas, 1, 1), std::nullopt);

  TAtlas sized = TAtlas::Create(300, 200, 4);
  EXPECT_EQ(sized.mWidth, 300);
  EXPECT_EQ(sized.mHeight, 200);
  EXPECT_EQ(sized.spacing, 4);
}

TEST(TAtlasTest, SpacingKeepsFreeColumnsBetweenEntriesButNotAtTheEdge) {
  TAtlas atlas = TAtlas::Create(256, 256, 1);
  EXPECT_EQ(Fit(atlas, 32, 32), Place(0, 0));
  EXPECT_EQ(Fit(atlas, 32, 32), Place(33, 0));
  CellSet expected = Cells(0, 0, 32, 32);
  expected.merge(Cells(33, 0, 32, 32));
  EXPECT_EQ(Occupied(atlas), expected);  // the spacing itself is never marked
}

TEST(TAtlasTest, EntriesFillTheTextureInRowMajorOrderUntilNoneFits) {
  TAtlas atlas = TAtlas::Create(64, 64, 0);
  EXPECT_EQ(Fit(atlas, 32, 32), Place(0, 0));
  EXPECT_EQ(Fit(atlas, 32, 32), Place(32, 0));
  EXPECT_EQ(Fit(atlas, 32, 32), Place(0, 32));
  EXPECT_EQ(Fit(atlas, 32, 32), Place(32, 32));
  EXPECT_EQ(Occupied(atlas).size(), 64u * 64u);
  EXPECT_EQ(Fit(atlas, 32, 32), std::nullopt);
  EXPECT_EQ(Fit(atlas, 1, 1), std::nullopt);
}

TEST(TAtlasTest, FirstFitPrefersTheLowestRowThenTheLeftmostColumn) {
  TAtlas atlas = TAtlas::Create(10, 10, 0);
  atlas.PlaceRect(Box(0, 0, 6, 2));
  atlas.PlaceRect(Box(0, 2, 2, 8));
  EXPECT_EQ(Fit(atlas, 4, 4), Place(6, 0));  // (2, 2) also fits but lies lower
  EXPECT_EQ(Fit(atlas, 4, 4), Place(2, 2));
}

TEST(TAtlasTest, EntryAsWideAsTheTextureFitsOnlyAtTheLeftEdge) {
  TAtlas atlas = TAtlas::Create(16, 16, 1);
  atlas.PlaceRect(Box(15, 0, 1, 1));
  EXPECT_EQ(Fit(atlas, 16, 3), Place(0, 2));  // below the cell, one free row between
  EXPECT_EQ(Fit(atlas, 17, 1), std::nullopt);
  EXPECT_EQ(Fit(atlas, 1, 17), std::nullopt);
  TAtlas empty = TAtlas::Create(16, 16, 0);
  EXPECT_EQ(Fit(empty, 17, 1), std::nullopt);
  EXPECT_EQ(Fit(empty, 16, 16), Place(0, 0));
}

// A long flat texture with entries wider than half of it and a wide spacing:
// each row has thousands of blocked windows, which the search must not try one
// by one (column by column this froze the application for minutes).
TEST(TAtlasTest, WideEntriesOnALongFlatTextureFindTheirPlaces) {
  TAtlas atlas = TAtlas::Create(16384, 127, 32);
  atlas.PlaceRect(Box(3000, 0, 1, 127));
  atlas.PlaceRect(Box(15000, 0, 1, 127));
  for (int row : {0, 33, 66, 99}) EXPECT_EQ(Fit(atlas, 9999, 1), Place(3033, row));
  EXPECT_EQ(Fit(atlas, 9999, 1), std::nullopt);
  EXPECT_EQ(Fit(atlas, 1900, 1), Place(0, 0));  // left of the first column, clear of the entries
}

TEST(TAtlasTest, EntryFlushWithTheRightEdgeIgnoresTheNextRowsStart) {
  // A column at the left of every row: a spaced rectangle that ran past the right
  // edge into the next row's first cells would find it occupied.
  TAtlas atlas = TAtlas::Create(10, 10, 2);
  atlas.PlaceRect(Box(0, 0, 2, 10));
  EXPECT_EQ(Fit(atlas, 6, 4), Place(4, 0));
  EXPECT_EQ(Fit(atlas, 6, 4), Place(4, 6));
}

TEST(TAtlasTest, BottomRightCellBlocksLikeAnyOther) {
  TAtlas atlas = TAtlas::Create(8, 8, 0);
  atlas.PlaceRect(Box(7, 7, 1, 1));
  EXPECT_EQ(atlas.GetCell(7, 7), 1);
  EXPECT_EQ(Occupied(atlas), Cells(7, 7, 1, 1));
  EXPECT_EQ(Fit(atlas, 8, 8), std::nullopt);
  EXPECT_EQ(Fit(atlas, 8, 7), Place(0, 0));
  EXPECT_EQ(Fit(atlas, 7, 1), Place(0, 7));
  EXPECT_EQ(Fit(atlas, 1, 1), std::nullopt);
}

TEST(TAtlasTest, ZeroSizeEntriesNeedFreeSurroundingsAndOccupyNothing) {
  TAtlas atlas = TAtlas::Create(8, 8, 1);
  EXPECT_EQ(Fit(atlas, 2, 2), Place(0, 0));
  EXPECT_EQ(Fit(atlas, 0, 3), Place(3, 0));
  EXPECT_EQ(Fit(atlas, 0, 0), Place(3, 0));
  EXPECT_EQ(Fit(atlas, 3, 0), Place(3, 0));
  EXPECT_EQ(Occupied(atlas), Cells(0, 0, 2, 2));

  TAtlas unspaced = TAtlas::Create(4, 4, 0);
  unspaced.PlaceRect(Box(0, 0, 4, 4));
  EXPECT_EQ(Fit(unspaced, 0, 2), Place(0, 0));  // an empty spaced rectangle is always valid
}

TEST(TAtlasTest, ZeroWidthScanAdvancesAndMayReachTheRightEdge) {
  TAtlas atlas = TAtlas::Create(4, 4, 1);
  atlas.PlaceRect(Box(0, 0, 3, 4));
  EXPECT_EQ(Fit(atlas, 0, 2), Place(4, 0));
  atlas.PlaceRect(Box(3, 0, 1, 4));
  EXPECT_EQ(Fit(atlas, 0, 2), std::nullopt);  // a full grid ends the scan
}

TEST(TAtlasTest, NegativeSpacingLetsEntriesOverlapBehindTheCornerProbes) {
  TAtlas shrunk = TAtlas::Create(10, 10, 0);
  shrunk.spacing = -1;
  shrunk.PlaceRect(Box(0, 0, 2, 2));
  // At (0, 0) the shrunk rectangle (1, 1, 2, 2) meets the cell (1, 1); at (1, 0) it does not.
  EXPECT_EQ(Fit(shrunk, 4, 4), Place(1, 0));

  TAtlas empty = TAtlas::Create(10, 10, 0);
  empty.spacing = -2;
  empty.PlaceRect(Box(0, 0, 2, 2));
  EXPECT_EQ(Fit(empty, 4, 4), Place(0, 0));  // 4 + 2 * -2 = 0: nothing is tested

  TAtlas probed = TAtlas::Create(10, 10, 0);
  probed.spacing = -2;
  probed.PlaceRect(Box(3, 0, 1, 1));  // under the top-right probe of (0, 0)
  EXPECT_EQ(Fit(probed, 4, 4), Place(4, 0));
  probed.Clear();
  probed.PlaceRect(Box(3, 3, 1, 1));  // under the bottom-right probe of (0, 0)
  EXPECT_EQ(Fit(probed, 4, 4), Place(4, 0));
}

// FAILS with the current atlas.cpp: the spaced rectangle is computed in 32-bit
// arithmetic, so w + 2 * spacing overflows (undefined behaviour; in practice it
// wraps to a small or negative width and the clearance is lost). The spacing
// control passes a typed number straight through, and a long number saturates at
// the 32-bit limits, so these spacings are reachable from the user's input.
TEST(TAtlasTest, ExtremeSpacingsDoNotOverflow) {
  TAtlas huge = TAtlas::Create(8, 8, 0);
  huge.spacing = std::numeric_limits<int>::max();
  EXPECT_EQ(Fit(huge, 1, 1), Place(0, 0));
  EXPECT_EQ(Fit(huge, 1, 1), std::nullopt);  // the clearance covers the whole grid

  TAtlas negative = TAtlas::Create(8, 8, 0);
  negative.spacing = std::numeric_limits<int>::min();
  EXPECT_EQ(Fit(negative, 2, 2), Place(0, 0));
  EXPECT_EQ(Fit(negative, 2, 2), Place(2, 0));  // only the corner probes keep entries apart
}

TEST(TAtlasTest, GetCellIsFreeOutsideTheGrid) {
  TAtlas atlas = TAtlas::Create(4, 3, 0);
  atlas.PlaceRect(Box(0, 0, 4, 3));
  const Place outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}, {-1, -1}, {1000000, 1}, {1, -1000000}};
  for (const auto& [x, y] : outside) EXPECT_EQ(atlas.GetCell(x, y), 0) << x << "," << y;
  EXPECT_EQ(atlas.GetCell(3, 2), 1);
  EXPECT_EQ(atlas.GetCell(0, 0), 1);
}

struct ValidCase {
  const char* label;
  TRect r;
  int expected;
};

TEST(TAtlasTest, IsValidTestsOnlyTheCellsInsideTheGrid) {
  TAtlas atlas = TAtlas::Create(8, 8, 0);
  atlas.PlaceRect(Box(1, 1, 1, 1));
  atlas.PlaceRect(Box(7, 7, 1, 1));
  const ValidCase cases[] = {
      {"over the cell", Box(0, 0, 2, 2), 0},
      {"next to the cell", Box(2, 0, 3, 3), 1},
      {"partly outside, covering the cell", Box(-3, -3, 5, 5), 0},
      {"partly outside, clear of the cell", Box(-3, -3, 4, 4), 1},
      {"wholly left and above", Box(-5, -5, 5, 5), 1},
      {"wholly right", Box(8, 0, 4, 8), 1},
      {"wholly below", Box(0, 8, 8, 4), 1},
      {"past the bottom-right, covering its cell", Box(6, 6, 10, 10), 0},
      {"zero width over the cell", Box(1, 1, 0, 4), 1},
      {"zero height over the cell", Box(1, 1, 4, 0), 1},
      {"negative size", Box(1, 1, -2, -2), 1},
  };
  for (const ValidCase& c : cases) EXPECT_EQ(atlas.IsValid(c.r), c.expected) << c.label;
}

TEST(TAtlasTest, ClearFreesEveryCellAndKeepsTheSize) {
  TAtlas atlas = TAtlas::Create(5, 6, 2);
  Fit(atlas, 5, 6);
  atlas.Clear();
  EXPECT_EQ(atlas.mWidth, 5);
  EXPECT_EQ(atlas.mHeight, 6);
  EXPECT_EQ(atlas.spacing, 2);
  EXPECT_TRUE(Occupied(atlas).empty());
  EXPECT_EQ(Fit(atlas, 5, 6), Place(0, 0));
}

TEST(TAtlasTest, FindFirstFitWritesOnlyThePlace) {
  TAtlas atlas = TAtlas::Create(8, 8, 0);
  TRect r = Box(-10, -10, 3, 2);
  r.name = "hero";
  r.packed = 0;
  r.charW = 5;
  ASSERT_EQ(atlas.FindFirstFit(r), 1);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.w, 3);
  EXPECT_EQ(r.h, 2);
  EXPECT_EQ(r.packed, 0);
  EXPECT_EQ(r.charW, 5);
  EXPECT_EQ(r.name, "hero");
  EXPECT_TRUE(Occupied(atlas).empty());  // the search marks nothing
}

}  // namespace
}  // namespace tessarin
