/*
 * Checks how Pack lays a sheet's entries into an atlas, how SortSheet orders them and how
 * MoveEntryUp and MoveEntryDown shift one entry. The fixture adds entries at -10, -10, so an entry
 * Pack never placed keeps that place. It reads back each entry's place and packed flag, and the
 * entry names joined together, all in sheet order. Each test checks these against worked layouts
 * and orders.
 */
#include "pack/pack_run.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/notices.h"

namespace tessarin {
namespace {

using Place = std::pair<int, int>;

class PackRunTest : public ::testing::Test {
 protected:
  // Every entry starts at -10, -10, so the Results of an entry Pack skipped still show that place.
  RectPtr Add(const std::string& name, int w, int h) { return sheet.Create(name, w, h, -10, -10); }

  void AddSquares(int count, int side) {
    for (int i = 0; i < count; ++i) Add("s", side, side);
  }

  // Each entry's place and packed flag, in sheet order.
  struct Result {
    int x, y, packed;
    bool operator==(const Result&) const = default;
  };
  std::vector<Result> Results() const {
    std::vector<Result> results;
    for (const auto& entry : sheet.rectList) results.push_back({entry->x, entry->y, entry->packed});
    return results;
  }

  // The names are single letters, so the sheet order reads as one string such as "QPR".
  std::string Names() const {
    std::string names;
    for (const auto& entry : sheet.rectList) names += entry->name;
    return names;
  }

  SilentNotices notices;
  // notices is declared before sheet, so it is built first and is ready when the sheet is
  // constructed with it.
  TSheet sheet{notices, 1};
};

TEST_F(PackRunTest, EmptySheetLeavesAnEmptyTexture) {
  TAtlas atlas = TAtlas::Create(16, 16, 0);
  TRect leftover;
  leftover.w = leftover.h = 4;
  atlas.PlaceRect(leftover);
  // A 4 x 4 rectangle is left in the atlas first. The empty pack must still clear it, returning 0
  // and leaving every cell free.
  EXPECT_EQ(Pack(sheet, atlas), 0);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(atlas.GetCell(x, y), 0) << x << "," << y;
  }
}

TEST_F(PackRunTest, EntriesThatDoNotFitKeepTheirEarlierPlace) {
  AddSquares(5, 32);
  TAtlas atlas = TAtlas::Create(64, 64, 0);
  Pack(sheet, atlas);
  // Four 32 x 32 squares fill the 64 x 64 texture, two per row. The fifth keeps -10, -10 and a
  // packed flag of 0.
  EXPECT_EQ(Results(), (std::vector<Result>{{0, 0, 1}, {32, 0, 1}, {0, 32, 1}, {32, 32, 1}, {-10, -10, 0}}));

  atlas = TAtlas::Create(96, 64, 0);  // grown: the fifth fits now
  Pack(sheet, atlas);
  // At 96 wide, three fit per row: x 0, 32 and 64, then the next row starts at y 32.
  EXPECT_EQ(Results(), (std::vector<Result>{{0, 0, 1}, {32, 0, 1}, {64, 0, 1}, {0, 32, 1}, {32, 32, 1}}));

  atlas = TAtlas::Create(64, 32, 0);  // shrunk: the rest keep their last place, unpacked
  Pack(sheet, atlas);
  // Only the first two fit in 64 x 32. The other three keep the coordinates of the last pack but
  // lose their packed flag.
  EXPECT_EQ(Results(), (std::vector<Result>{{0, 0, 1}, {32, 0, 1}, {64, 0, 0}, {0, 32, 0}, {32, 32, 0}}));
}

TEST_F(PackRunTest, SmallerEntriesAfterOneTooLargeAreStillPlaced) {
  Add("wide", 100, 10);
  Add("small", 10, 10);
  Add("tall", 10, 65);
  Add("small", 10, 10);
  TAtlas atlas = TAtlas::Create(64, 64, 1);
  Pack(sheet, atlas);
  // The 100-wide and the 65-tall entries do not fit in 64 x 64 and are skipped. With spacing 1,
  // the second small one goes to x 11, which is 10 + 1.
  EXPECT_EQ(Results(), (std::vector<Result>{{-10, -10, 0}, {0, 0, 1}, {-10, -10, 0}, {11, 0, 1}}));
}

TEST_F(PackRunTest, EveryKindIsPlacedInSheetOrderWithSpacing) {
  TPixmap pixels(6, 6, PixelFormat::RGBA8888);
  auto root = sheet.CreateFromImage(TImage::FromPixmap(pixels), "root", 0);
  auto frame = Add("frame", 6, 6);
  auto spacer = Add("spacer", 6, 6);
  TSheet::LinkFrame(root, frame);
  TAtlas atlas = TAtlas::Create(20, 20, 2);
  Pack(sheet, atlas);
  // Spacing 2 puts the second 6 x 6 entry at 8, which is 6 + 2. A third at x 16 would reach 22,
  // past 20, so it wraps to y 8.
  EXPECT_EQ(Results(), (std::vector<Result>{{0, 0, 1}, {8, 0, 1}, {0, 8, 1}}));

  // The sheet order steers the layout.
  sheet.rectList.MoveLinkUp(*spacer->link);
  // Two moves up bring the spacer from third place to first.
  sheet.rectList.MoveLinkUp(*spacer->link);
  Pack(sheet, atlas);
  EXPECT_EQ(Place(spacer->x, spacer->y), Place(0, 0));
  EXPECT_EQ(Place(root->x, root->y), Place(8, 0));
  EXPECT_EQ(Place(frame->x, frame->y), Place(0, 8));
}

TEST_F(PackRunTest, RepackingFromScratchGivesTheSameLayout) {
  Add("a", 5, 7);
  Add("b", 9, 3);
  Add("c", 4, 4);
  TAtlas atlas = TAtlas::Create(16, 16, 1);
  Pack(sheet, atlas);
  const auto first = Results();
  // A second pack gives the same layout, so Pack does not build on what the first pack left in the
  // atlas.
  Pack(sheet, atlas);
  EXPECT_EQ(Results(), first);
}

struct SortCase {
  int mode;
  const char* order;
};

TEST_F(PackRunTest, SortPutsTheLargestKeyFirst) {
  // P 8x8, Q 16x4, R 2x2: areas 64, 64, 4; longest sides 8, 16, 2; half perimeters 16, 20, 4.
  const SortCase cases[] = {{0, "QPR"}, {1, "QPR"}, {2, "QPR"}};
  for (const SortCase& c : cases) {
    sheet.Clear();
    Add("P", 8, 8);
    Add("Q", 16, 4);
    Add("R", 2, 2);
    SortSheet(sheet, c.mode);
    EXPECT_EQ(Names(), c.order) << "mode " << c.mode;
    EXPECT_EQ(sheet.sortMode, c.mode);
  }
}

TEST_F(PackRunTest, SortTurnsEqualKeysAround) {
  for (int mode = 0; mode < 3; ++mode) {
    sheet.Clear();
    for (const char* name : {"a", "b", "c", "d"}) Add(name, 4, 4);
    SortSheet(sheet, mode);
    // Equal keys come out in reverse sheet order, so a, b, c, d becomes d, c, b, a.
    EXPECT_EQ(Names(), "dcba") << "mode " << mode;
  }
  // Equal keys among others: areas a 4, b 16, c 4, d 16 give d, b, c, a.
  sheet.Clear();
  Add("a", 2, 2);
  Add("b", 4, 4);
  Add("c", 4, 1);
  Add("d", 16, 1);
  SortSheet(sheet, 0);
  // The ties at 16, b and d, reverse to d, b. The ties at 4, a and c, reverse to c, a.
  EXPECT_EQ(Names(), "dbca");
  SortSheet(sheet, 1);  // longest sides 16, 4, 4, 2: b and c swap again
  EXPECT_EQ(Names(), "dcba");
}

TEST_F(PackRunTest, SortKeepsEachEntrysLink) {
  auto p = Add("P", 8, 8);
  auto q = Add("Q", 16, 4);
  auto r = Add("R", 2, 2);
  SortSheet(sheet, 1);
  // Sorting must leave each entry's link pointing back at that same entry. By longest side the
  // order is Q, P, R, and moving R up gives Q, R, P.
  for (const auto& entry : {p, q, r}) EXPECT_EQ(**entry->link, entry) << entry->name;
  EXPECT_EQ(MoveEntryUp(sheet, r), 1);
  EXPECT_EQ(Names(), "QRP");
}

struct MoveCase {
  const char* label;
  bool up;
  int index;
  int result;
  const char* order;
};

TEST_F(PackRunTest, MovesShiftOneEntryByOnePlace) {
  // Moving the first entry up or the last entry down changes nothing and returns 0. Every other
  // move returns 1.
  const MoveCase cases[] = {
      {"first up", true, 0, 0, "PQR"},   {"second up", true, 1, 1, "QPR"},   {"last up", true, 2, 1, "PRQ"},
      {"last down", false, 2, 0, "PQR"}, {"second down", false, 1, 1, "PRQ"}, {"first down", false, 0, 1, "QPR"},
  };
  for (const MoveCase& c : cases) {
    sheet.Clear();
    std::vector<RectPtr> entries = {Add("P", 1, 1), Add("Q", 1, 1), Add("R", 1, 1)};
    const RectPtr& moved = entries[c.index];
    // The link is copied before the move, so the check can show the entry keeps the same link and
    // does not get a new one.
    const auto link = *moved->link;
    const int result = c.up ? MoveEntryUp(sheet, moved) : MoveEntryDown(sheet, moved);
    EXPECT_EQ(result, c.result) << c.label;
    EXPECT_EQ(Names(), c.order) << c.label;
    EXPECT_EQ(*moved->link, link) << c.label;
  }
}

TEST_F(PackRunTest, EntriesOutsideTheSheetDoNotMove) {
  auto p = Add("P", 1, 1);
  Add("Q", 1, 1);
  sheet.Remove(p);
  // An entry removed from the sheet and a new one never added both return 0 and leave the sheet as
  // it was.
  EXPECT_EQ(MoveEntryUp(sheet, p), 0);
  EXPECT_EQ(MoveEntryDown(sheet, p), 0);
  EXPECT_EQ(MoveEntryDown(sheet, sheet.NewEntry()), 0);
  EXPECT_EQ(Names(), "Q");
}

}  // namespace
}  // namespace tessarin
