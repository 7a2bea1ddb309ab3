// Pages packed by first fit: the page-by-page packing against the plain one
// that packs every remaining rectangle on every page, and the sizes that a
// largest side which is no power of two leaves.

#include "layout/page_packing.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "layout/reference/plain_page_packing.h"

namespace tessarin {
namespace {

std::string Describe(const std::optional<TPagePacking>& packing) {
  if (!packing) return "nothing";
  std::ostringstream out;
  for (const auto& page : packing->pages) out << page.width << "x" << page.height << " ";
  out << "|";
  for (const auto& place : packing->places) out << " " << place.page << "@" << place.x << "," << place.y;
  return out.str();
}

std::vector<TTextureSize> RandomSizes(std::mt19937& random, int count, int largest) {
  std::uniform_int_distribution<int> side(0, largest), rare(0, 19);
  std::vector<TTextureSize> sizes;
  for (int i = 0; i < count; ++i) {
    // Mostly small, now and then one of no width or height or one too large for any page.
    const int kind = rare(random);
    if (kind == 0) sizes.push_back({side(random), 0});
    else if (kind == 1) sizes.push_back({4 * largest, side(random) + 1});
    else sizes.push_back({side(random) + 1, side(random) + 1});
  }
  return sizes;
}

TAtlasOptions RandomOptions(std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0, 1023);
  TAtlasOptions options;
  const int sides[] = {16, 24, 32, 64, 100};
  options.size = {sides[pick(random) % 5], sides[pick(random) % 5]};
  options.autoSize = pick(random) % 3 == 0;
  options.maxSize = sides[pick(random) % 5];
  options.spacing = pick(random) % 5 - 1;
  options.border = pick(random) % 4 == 0 ? pick(random) % 4 : 0;
  options.multipack = pick(random) % 4 != 0;
  return options;
}

TEST(PagePacking, PlacesEveryRectangleAsThePlainPackingDoes) {
  std::mt19937 random(20240611);
  SilentNotices notices;
  for (int round = 0; round < 600; ++round) {
    const TAtlasOptions options = RandomOptions(random);
    const std::vector<TTextureSize> sizes = RandomSizes(random, 1 + round % 90, round % 2 ? 12 : 40);
    const std::string fast = Describe(PackOntoPages(sizes, options, notices));
    const std::string plain = Describe(reference::PlainPackOntoPages(sizes, options, notices));
    ASSERT_EQ(fast, plain) << "round " << round << ", page " << options.size.width << "x" << options.size.height
                           << (options.autoSize ? " auto up to " + std::to_string(options.maxSize) : "")
                           << ", spacing " << options.spacing << ", border " << options.border
                           << (options.multipack ? ", multipack" : "");
  }
}

// A largest side that is no power of two: a page filled at that size that no
// power-of-two size up to it holds keeps the largest size and its places.
TEST(PagePacking, AutoSizeUpToASideThatIsNoPowerOfTwo) {
  struct Case {
    const char* name;
    std::vector<TTextureSize> sizes;
    int maxSize;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"wider than any power of two up to the side", {{600, 600}, {600, 600}}, 1000, "1000x1000 1000x1000 | 0@0,0 1@0,0"},
      {"too much for any power of two up to the side",
       {{300, 300}, {300, 300}, {300, 300}, {300, 300}},
       1000,
       "1000x1000 | 0@0,0 0@301,0 0@602,0 0@0,301"},
      {"what one page takes shrinks to a power of two",
       {{60, 60}, {60, 60}, {60, 60}},
       100,
       "64x64 64x64 64x64 | 0@0,0 1@0,0 2@0,0"},
      {"a page that only the largest side holds", {{300, 300}, {20, 20}}, 400, "400x400 | 0@0,0 0@301,0"},
  };
  SilentNotices notices;
  for (const auto& c : cases) {
    TAtlasOptions options;
    options.autoSize = true;
    options.multipack = true;
    options.maxSize = c.maxSize;
    EXPECT_EQ(Describe(PackOntoPages(c.sizes, options, notices)), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tessarin
