// The bin's places against the plain MaxRects that finds the maximal free
// rectangles anew from the cells for every search: over many random
// workloads, every heuristic, with and without turning, each place must be
// the same.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "pack/max_rects_bin.h"
#include "pack/reference/plain_max_rects.h"

namespace tessarin {
namespace {

using reference::PlainChoice;
using reference::PlainMaxRects;

// The bin's choice is passed to the plain search by static_cast, so the order of these five
// heuristics must match the numbering of PlainChoice.
constexpr TFreeRectChoice kChoices[] = {TFreeRectChoice::BestShortSide, TFreeRectChoice::BestLongSide,
                                        TFreeRectChoice::BestArea, TFreeRectChoice::BottomLeft,
                                        TFreeRectChoice::ContactPoint};

// Places random rectangles into both until the area is full; false at the first difference.
bool RunMatches(std::mt19937& random, TFreeRectChoice choice, bool mayTurn, const std::string& context) {
  // Areas are at most 20 x 20 and rectangles at most 9 x 9, which keeps the plain search, rebuilt
  // from the cells every time, quick over 40 rectangles.
  const int w = std::uniform_int_distribution(4, 20)(random), h = std::uniform_int_distribution(4, 20)(random);
  TMaxRectsBin bin(w, h);
  PlainMaxRects plain(w, h);
  std::uniform_int_distribution side(1, 9);
  for (int i = 0; i < 40; ++i) {
    const int rw = side(random), rh = side(random);
    const auto fast = bin.Find(rw, rh, choice, mayTurn);
    const auto slow = plain.Find(rw, rh, static_cast<PlainChoice>(choice), mayTurn);
    std::ostringstream where;
    where << context << " in " << w << " x " << h << ", rectangle " << i << " of " << rw << " x " << rh;
    // A difference in whether a place exists is reported before any comparison of coordinates,
    // since a missing place has none to compare.
    if (fast.has_value() != slow.has_value()) {
      ADD_FAILURE() << where.str() << ": found by " << (fast ? "the bin" : "the plain search") << " only";
      return false;
    }
    if (!fast) continue;
    if (fast->x != slow->x || fast->y != slow->y || fast->turned != slow->turned) {
      ADD_FAILURE() << where.str() << ": bin at " << fast->x << ", " << fast->y << (fast->turned ? " turned" : "")
                    << ", plain at " << slow->x << ", " << slow->y << (slow->turned ? " turned" : "");
      return false;
    }
    // A turned rectangle takes the swapped sides: a 3 x 5 request placed turned covers 5 x 3.
    const int pw = fast->turned ? rh : rw, ph = fast->turned ? rw : rh;
    // The bin takes the end-exclusive corners, the plain search takes x, y, w and h; both get the
    // bin's place, which equals the plain one by now.
    bin.Place({fast->x, fast->y, fast->x + pw, fast->y + ph});
    plain.Place(fast->x, fast->y, pw, ph);
  }
  return true;
}

TEST(MaxRectsBin, EveryPlaceIsThePlainSearchsOverRandomWorkloads) {
  // One fixed seed feeds every run in turn, so each run continues the same stream and a failure
  // always reproduces with its run number.
  std::mt19937 random(20261217);
  for (const TFreeRectChoice choice : kChoices) {
    for (const bool mayTurn : {false, true}) {
      for (int run = 0; run < 60; ++run) {
        std::ostringstream context;
        context << "heuristic " << static_cast<int>(choice) << (mayTurn ? " turning" : "") << ", run " << run;
        if (!RunMatches(random, choice, mayTurn, context.str())) return;
      }
    }
  }
}

// A 4 x 10 rectangle fits the 10 x 4 bin only as 10 x 4, and filling the whole bin leaves no place
// even for 1 x 1 with turning allowed.
TEST(MaxRectsBin, TurnsARectangleThatFitsOnlyTurnedAndFindsNothingWhenFull) {
  TMaxRectsBin bin(10, 4);
  EXPECT_FALSE(bin.Find(4, 10, TFreeRectChoice::BestShortSide, false));
  const auto place = bin.Find(4, 10, TFreeRectChoice::BestShortSide, true);
  ASSERT_TRUE(place);
  EXPECT_TRUE(place->turned);
  bin.Place({0, 0, 10, 4});
  EXPECT_FALSE(bin.Find(1, 1, TFreeRectChoice::BottomLeft, true));
}

}  // namespace
}  // namespace tessarin
