/*
 * Tests SheetFaults and MovedUnpackedFaults on a small packed sheet. The fixture creates three
 * entries, makes c a frame of a and packs them into a 64 x 64 atlas with spacing 1; each test then
 * breaks one rule and checks the exact fault text. Table cases each build their own fresh fixture,
 * so damage from one case never reaches the next.
 */
#include "pack/sheet_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pack/pack_run.h"
#include "platform/notices.h"

namespace tessarin {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Three entries packed into 64 x 64 with a spacing of 1; c is a frame of a.
struct SmallSheet {
  SmallSheet() {
    a = sheet.Create("a", 10, 10, -10, -10);
    b = sheet.Create("b", 20, 5, -10, -10);
    c = sheet.Create("c", 4, 4, -10, -10);
    // The test that appends c to a's aList again expects "listed 2 times", so after this link a
    // already lists c once.
    TSheet::LinkFrame(a, c);
    TAtlas atlas = TAtlas::Create(64, 64, 1);
    Pack(sheet, atlas);
  }

  SilentNotices notices;
  TSheet sheet{notices, 1};
  RectPtr a, b, c;
  // The checker is given the same size and spacing that the atlas was packed with.
  PackedTexture texture{64, 64, 1};
};

class SheetCheckTest : public ::testing::Test, public SmallSheet {};

TEST_F(SheetCheckTest, PackedSheetIsSound) { EXPECT_TRUE(SheetFaults(sheet, texture).empty()); }

TEST(SheetCheck, EachBrokenRuleIsNamed) {
  struct Case {
    std::function<void(SmallSheet&)> breakSheet;
    std::vector<std::string> faults;
  };
  // Setting c's parent to b breaks two rules at once: b, now its root, lists it 0 times, and a
  // still lists it without being named.
  const std::vector<Case> cases = {
      {[](auto& t) { t.b->name = "a"; }, {"name used twice: a"}},
      {[](auto& t) { t.a->aList.Append(t.c); }, {"c is listed 2 times by its root"}},
      {[](auto& t) { t.c->parent = t.b; },
       {"c is listed 0 times by its root", "c is listed by a root it does not name: a"}},
      {[](auto& t) { t.b->aList.Append(t.c); }, {"c is listed by a root it does not name: b"}},
      {[](auto& t) { t.b->x = 50; }, {"b is packed outside the texture"}},
      {[](auto& t) { t.c->x = t.a->x + 9; t.c->y = t.a->y + 9; }, {"a overlaps c"}},
  };
  for (const auto& [breakSheet, faults] : cases) {
    SmallSheet fresh;
    breakSheet(fresh);
    // faults[0] is printed so that a failing case can be told apart from the others.
    EXPECT_THAT(SheetFaults(fresh.sheet, fresh.texture), UnorderedElementsAreArray(faults)) << faults[0];
  }
}

TEST_F(SheetCheckTest, FrameWithFramesIsAFault) {
  RectPtr d = sheet.Create("d", 1, 1, -10, -10);
  c->aList.Append(d);
  d->parent = c;
  // Only the nesting is reported: c is already a frame of a and now lists d and is named as d's
  // parent.
  EXPECT_THAT(SheetFaults(sheet, {64, 64, -1}), ElementsAre("frame c has frames"));
}

TEST_F(SheetCheckTest, OverlapIsAllowedOnlyWithNegativeSpacing) {
  b->x = a->x;
  b->y = a->y;
  EXPECT_FALSE(SheetFaults(sheet, texture).empty());
  // The same overlap stops being a fault once the spacing is negative.
  EXPECT_TRUE(SheetFaults(sheet, {64, 64, -2}).empty());
}

TEST_F(SheetCheckTest, UnpackedEntriesMustKeepTheirPlace) {
  const auto before = EntryPlaces(sheet);
  TAtlas tiny = TAtlas::Create(12, 12, 1);
  Pack(sheet, tiny);  // only a fits: b and c stay where they were
  EXPECT_TRUE(MovedUnpackedFaults(before).empty());
  // b stays unpacked, so moving it must be reported, while c's move is not because c was removed
  // first.
  b->x += 1;
  sheet.Remove(c);
  c->x += 1;  // removed entries are no longer checked
  EXPECT_THAT(MovedUnpackedFaults(before), ElementsAre("b is not packed but moved"));
}

}  // namespace
}  // namespace tessarin
