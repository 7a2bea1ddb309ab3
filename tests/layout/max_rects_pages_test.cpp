// MaxRects onto pages over random workloads, with and without rotation:
// every place (turned rectangles' areas turned) inside its page's border, no
// two reserved areas on a page overlapping, page sizes as the size rule
// allows, every rectangle that a page could hold placed, none turned unless
// rotation is allowed, and Best never worse than the heuristics it chooses from.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>

#include "layout/max_rects_pages.h"

namespace tessarin {
namespace {

// n & (n - 1) clears the lowest set bit, so it is zero only for a single bit: 64 & 63 is 0, but 48
// & 47 is 32. n > 0 rules out 0 and negatives.
bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Square also demands a power-of-two width, and then an equal height. The return after the switch
// catches a value outside the four listed rules.
bool FollowsRule(TTextureSize size, TSizeRule rule) {
  switch (rule) {
    case TSizeRule::PowerOfTwo:
      return IsPowerOfTwo(size.width) && IsPowerOfTwo(size.height);
    case TSizeRule::Square:
      return IsPowerOfTwo(size.width) && size.width == size.height;
    case TSizeRule::MultipleOf4:
      return size.width % 4 == 0 && size.height % 4 == 0;
    case TSizeRule::Any:
      return size.width > 0 && size.height > 0;
  }
  return false;
}

// The largest page the rule allows within maxSize.
TTextureSize LargestPage(const TAtlasOptions& options) {
  // Starts from a square of maxSize and steps down to the rule. For example, maxSize 100 stays 100
  // under MultipleOf4 and Any, and counts down to 64 under PowerOfTwo or Square.
  int side = options.maxSize;
  if (options.sizeRule == TSizeRule::MultipleOf4) side -= side % 4;
  if (options.sizeRule == TSizeRule::PowerOfTwo || options.sizeRule == TSizeRule::Square) {
    while (!IsPowerOfTwo(side)) --side;
  }
  return {side, side};
}

// The area a placed rectangle covers on its page.
TTextureSize Covered(TTextureSize size, const TItemPlace& place) {
  return place.turned ? TTextureSize{size.height, size.width} : size;
}

// Every failure of the packing's checks, in words; empty when it holds.
std::string Faults(const std::vector<TTextureSize>& sizes, const TAtlasOptions& options, const TPagePacking& packing) {
  std::ostringstream faults;
  const int b = options.border, s = options.spacing;
  // Without autoSize, the fixed options.size is the only page there is, so it bounds what can fit
  // and where.
  const TTextureSize largest = options.autoSize ? LargestPage(options) : options.size;
  for (size_t page = 0; page < packing.pages.size(); ++page) {
    const TTextureSize size = packing.pages[page];
    // Page sizes are checked against the rule only under autoSize. A fixed page keeps whatever
    // size was asked for.
    if (options.autoSize && (!FollowsRule(size, options.sizeRule) || size.width > largest.width ||
                             size.height > largest.height)) {
      faults << "page " << page << " is " << size.width << " x " << size.height << "; ";
    }
  }
  for (size_t i = 0; i < sizes.size(); ++i) {
    const TItemPlace& p = packing.places[i];
    // At the page edges only the border is needed, matching the outside check below. Spacing is
    // kept only between rectangles.
    const auto fits = [&](int w, int h) { return w + 2 * b <= largest.width && h + 2 * b <= largest.height; };
    const bool fitsAPage = fits(sizes[i].width, sizes[i].height) ||
                           (options.rotate && fits(sizes[i].height, sizes[i].width));
    if (p.page < 0) {
      // A left-out rectangle is a fault only when another page (multipack) or a larger page
      // (autoSize) could still take it. A single fixed page may simply be full.
      if (fitsAPage && (options.multipack || options.autoSize)) faults << "rectangle " << i << " left out; ";
      continue;
    }
    if (p.turned && !options.rotate) faults << "rectangle " << i << " turned without rotation; ";
    const TTextureSize page = packing.pages[p.page], a = Covered(sizes[i], p);
    // With border 2 on a 64-wide page, a 10-wide rectangle may start at x 52 (52 + 10 ≤ 62) but
    // not at x 53.
    if (p.x < b || p.y < b || p.x + a.width > page.width - b || p.y + a.height > page.height - b) {
      faults << "rectangle " << i << " outside its page; ";
    }
    // Each pair on the same page is compared once, j before i.
    for (size_t j = 0; j < i; ++j) {
      const TItemPlace& q = packing.places[j];
      if (q.page != p.page) continue;
      const TTextureSize c = Covered(sizes[j], q);
      // Two rectangles are apart when a gap of at least the spacing separates them along either
      // axis. With s = 1, a 32-wide rectangle at x 0 and another at x 33 are apart (0 + 32 + 1 ≤
      // 33).
      const bool apart = p.x + a.width + s <= q.x || q.x + c.width + s <= p.x || p.y + a.height + s <= q.y ||
                         q.y + c.height + s <= p.y;
      if (!apart) faults << "rectangles " << j << " and " << i << " closer than the spacing; ";
    }
  }
  return faults.str();
}

// Draws from 1 to 60 rectangles, each side from 1 to 40, so some rectangles fail to fit the
// smaller pages.
std::vector<TTextureSize> RandomSizes(std::mt19937& random) {
  std::vector<TTextureSize> sizes(std::uniform_int_distribution(1, 60)(random));
  std::uniform_int_distribution side(1, 40);
  for (auto& size : sizes) size = {side(random), side(random)};
  return sizes;
}

// The draws happen in a fixed order, so a seed always gives the same options. Reordering these
// lines changes every later workload.
TAtlasOptions RandomOptions(std::mt19937& random, THeuristic heuristic, bool rotate) {
  TAtlasOptions options;
  options.packer = TPacker::MaxRects;
  options.heuristic = heuristic;
  options.rotate = rotate;
  options.spacing = std::uniform_int_distribution(0, 3)(random);
  options.border = std::uniform_int_distribution(0, 2)(random);
  options.multipack = random() % 2;
  options.autoSize = random() % 2;
  options.size = {std::uniform_int_distribution(40, 130)(random), std::uniform_int_distribution(40, 130)(random)};
  options.maxSize = std::uniform_int_distribution(48, 256)(random);
  // Picks one of the four rules by its index.
  options.sizeRule = static_cast<TSizeRule>(random() % 4);
  return options;
}

// Sums page areas in 64 bits. This is the second key when packings are compared.
int64_t TextureArea(const TPagePacking& packing) {
  int64_t area = 0;
  for (const auto& page : packing.pages) area += int64_t{page.width} * page.height;
  return area;
}

TEST(MaxRectsPages, EveryPackingHoldsOverRandomWorkloads) {
  // The fixed seed keeps runs reproducible. run % 6 cycles the heuristics, and run / 6 % 2
  // switches rotation on every six runs: runs 0–5 without it, 6–11 with it.
  std::mt19937 random(1217);
  for (int run = 0; run < 300; ++run) {
    const auto sizes = RandomSizes(random);
    const auto options = RandomOptions(random, static_cast<THeuristic>(run % 6), run / 6 % 2 == 1);
    const auto packing = PackByMaxRects(sizes, options);
    if (!packing) {
      // Only autoSize without multipack may give nothing: one page of at most the largest size
      // that cannot take everything.
      EXPECT_TRUE(options.autoSize && !options.multipack) << "run " << run << " packed nothing";
      continue;
    }
    // ASSERT stops at the first faulty run, so its listed faults stay readable.
    ASSERT_EQ(Faults(sizes, options, *packing), "") << "run " << run;
  }
}

TEST(MaxRectsPages, BestIsNeverWorseThanAnyOneHeuristic) {
  std::mt19937 random(29);
  for (int run = 0; run < 60; ++run) {
    const auto sizes = RandomSizes(random);
    auto options = RandomOptions(random, THeuristic::Best, run % 2 == 1);
    // With autoSize and multipack forced on, every heuristic must return a packing.
    options.autoSize = true;
    options.multipack = true;
    const auto best = PackByMaxRects(sizes, options);
    ASSERT_TRUE(best);
    for (const THeuristic one : {THeuristic::BestShortSide, THeuristic::BestLongSide, THeuristic::BestArea,
                                 THeuristic::BottomLeft, THeuristic::ContactPoint}) {
      options.heuristic = one;
      const auto single = PackByMaxRects(sizes, options);
      ASSERT_TRUE(single);
      // Pairs compare page count first and area only on a tie. Best with 2 pages of total area
      // 8192 passes against a heuristic that needs 3 pages of 4096.
      EXPECT_LE(std::make_pair(best->pages.size(), TextureArea(*best)),
                std::make_pair(single->pages.size(), TextureArea(*single)))
          << "run " << run << ", heuristic " << static_cast<int>(one);
    }
  }
}

// A page that holds a rectangle only turned: the rectangle is placed turned
// where rotation is allowed, and left out where it is not.
TEST(MaxRectsPages, RotationPlacesWhatFitsOnlyTurned) {
  TAtlasOptions options;
  options.packer = TPacker::MaxRects;
  options.size = {64, 16};
  // The 10 x 50 rectangle is taller than the 16-high page, but turned it is 50 x 10 and fits the
  // 64 width. The 8 x 4 rectangle fits either way.
  const std::vector<TTextureSize> sizes{{10, 50}, {8, 4}};
  for (const bool rotate : {false, true}) {
    options.rotate = rotate;
    const auto packing = PackByMaxRects(sizes, options);
    ASSERT_TRUE(packing);
    // Page -1 marks a rectangle that was left out.
    EXPECT_EQ(packing->places[0].page, rotate ? 0 : -1);
    EXPECT_EQ(packing->places[0].turned, rotate);
    EXPECT_EQ(packing->places[1].page, 0);
    EXPECT_EQ(Faults(sizes, options, *packing), "");
  }
}

}  // namespace
}  // namespace tessarin
