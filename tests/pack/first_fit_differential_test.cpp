// The atlas's first-fit search against the plain scan it replaces: every
// placement of many random sheets must come out the same, entry by entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pack/atlas.h"
#include "pack/reference/plain_atlas.h"

namespace tessarin {
namespace {

using reference::PlainAtlas;

struct Size {
  int w, h;
};

struct Outcome {
  int found, x, y;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "{found " << o.found << " at " << o.x << ", " << o.y << "}";
}

// Both atlases side by side, always given the same texture, spacing and entries.
class Pair {
 public:
  Pair(int w, int h, int spacing) : fast_(TAtlas::Create(w, h, spacing)), plain_(PlainAtlas::Create(w, h, spacing)) {}

  void SetSpacing(int spacing) { fast_.spacing = plain_.spacing = spacing; }
  void Clear() {
    fast_.Clear();
    plain_.Clear();
  }
  const TAtlas& Fast() const { return fast_; }
  const PlainAtlas& Plain() const { return plain_; }

  // The search's result and the entry's place afterwards; -10, -10 stand for "never placed".
  Outcome SearchFast(const Size& size) { return Search(fast_, size); }
  Outcome SearchPlain(const Size& size) { return Search(plain_, size); }

  // A pack run over the entries as Pack does it (search, then place), stopping at
  // the first entry whose outcome differs; returns false then.
  bool RunMatches(const std::vector<Size>& entries, const std::string& context) {
    for (size_t i = 0; i < entries.size(); ++i) {
      const Outcome fast = SearchFast(entries[i]), plain = SearchPlain(entries[i]);
      if (fast != plain) {
        ADD_FAILURE() << context << ", entry " << i << " of " << entries[i].w << " x " << entries[i].h
                      << ": fast " << fast << ", plain " << plain;
        return false;
      }
      if (fast.found) Place(entries[i], fast);
    }
    return true;
  }

  void Place(const Size& size, const Outcome& at) {
    TRect r;
    r.x = at.x, r.y = at.y, r.w = size.w, r.h = size.h;
    fast_.PlaceRect(r);
    plain_.PlaceRect(r);
  }

 private:
  static Outcome Search(const auto& atlas, const Size& size) {
    TRect r;
    r.x = r.y = -10;
    r.w = size.w, r.h = size.h;
    const int found = atlas.FindFirstFit(r);
    return {found, r.x, r.y};
  }

  TAtlas fast_;
  PlainAtlas plain_;
};

// A random sheet: mostly entries well inside the texture, some of zero width or
// height, some as large as the texture or larger, so that every case of the scan
// turns up. The plain scan tests the whole spaced window at each position it
// tries, so wide spacings come only with small textures, where it stays quick.
struct Sheet {
  int w, h, spacing;
  std::vector<Size> entries;
};

constexpr int kSmallTexture = 40;

int Side(std::mt19937& rng) {
  const int kind = std::uniform_int_distribution<int>(0, 19)(rng);
  if (kind <= 1) return std::uniform_int_distribution<int>(1, 8)(rng);
  if (kind <= 7) return std::uniform_int_distribution<int>(9, 127)(rng);
  if (kind <= 18) return std::uniform_int_distribution<int>(128, 400)(rng);
  return std::uniform_int_distribution<int>(401, 1024)(rng);
}

int Spacing(std::mt19937& rng, int w, int h) {
  static const int kSpacings[] = {-7, -2, -1, 0, 0, 1, 1, 1, 2, 3, 5, 12, 100, 3000};
  const size_t usable = std::max(w, h) <= kSmallTexture ? std::size(kSpacings) : std::size(kSpacings) - 3;
  return kSpacings[std::uniform_int_distribution<size_t>(0, usable - 1)(rng)];
}

int EntrySide(std::mt19937& rng, int texture) {
  const int kind = std::uniform_int_distribution<int>(0, 19)(rng);
  if (kind == 0) return 0;
  if (kind == 1) return std::uniform_int_distribution<int>(std::max(0, texture - 2), texture + 3)(rng);
  const int typical = std::max(1, texture / 6);
  return std::uniform_int_distribution<int>(1, typical)(rng);
}

Sheet RandomSheet(std::mt19937& rng) {
  Sheet sheet{Side(rng), Side(rng), 0, {}};
  if (rng() % 8 == 0) sheet.w = std::min(sheet.w, kSmallTexture), sheet.h = std::min(sheet.h, kSmallTexture);
  sheet.spacing = Spacing(rng, sheet.w, sheet.h);
  // Enough entries to fill the texture and then some that no longer fit.
  const int count = std::uniform_int_distribution<int>(1, std::max(sheet.w, sheet.h) <= kSmallTexture ? 12 : 160)(rng);
  for (int i = 0; i < count; ++i) sheet.entries.push_back({EntrySide(rng, sheet.w), EntrySide(rng, sheet.h)});
  if (rng() % 2) {
    std::stable_sort(sheet.entries.begin(), sheet.entries.end(),
                     [](const Size& a, const Size& b) { return int64_t{a.w} * a.h > int64_t{b.w} * b.h; });
  }
  return sheet;
}

std::string Describe(const Sheet& sheet, int seed) {
  std::ostringstream text;
  text << "seed " << seed << ", texture " << sheet.w << " x " << sheet.h << ", spacing " << sheet.spacing;
  return text.str();
}

TEST(FirstFitDifferentialTest, RandomSheetsPlaceEveryEntryLikeThePlainScan) {
  for (int seed = 0; seed < 500; ++seed) {
    std::mt19937 rng(seed);
    const Sheet sheet = RandomSheet(rng);
    Pair atlases(sheet.w, sheet.h, 0);
    atlases.SetSpacing(sheet.spacing);  // as the spacing control does, negative values included
    if (!atlases.RunMatches(sheet.entries, Describe(sheet, seed))) return;
  }
}

TEST(FirstFitDifferentialTest, SpacingChangedBetweenAndDuringRunsStillMatches) {
  for (int seed = 0; seed < 120; ++seed) {
    std::mt19937 rng(1000 + seed);
    const Sheet sheet = RandomSheet(rng);
    Pair atlases(sheet.w, sheet.h, sheet.spacing);
    const std::string context = Describe(sheet, 1000 + seed);
    // Packed again with other spacings: after a Clear, as a re-pack does, and
    // halfway through a run without one.
    const int spacings[] = {sheet.spacing, Spacing(rng, sheet.w, sheet.h), Spacing(rng, sheet.w, sheet.h)};
    for (int spacing : spacings) {
      atlases.SetSpacing(spacing);
      atlases.Clear();
      if (!atlases.RunMatches(sheet.entries, context + ", re-packed with spacing " + std::to_string(spacing))) return;
    }
    const std::vector<Size> firstHalf(sheet.entries.begin(), sheet.entries.begin() + sheet.entries.size() / 2);
    const std::vector<Size> secondHalf(sheet.entries.begin() + sheet.entries.size() / 2, sheet.entries.end());
    atlases.Clear();
    if (!atlases.RunMatches(firstHalf, context + ", first half")) return;
    atlases.SetSpacing(Spacing(rng, sheet.w, sheet.h));
    if (!atlases.RunMatches(secondHalf, context + ", second half after a spacing change")) return;
  }
}

// Long runs that pack a texture densely with small entries, where the search
// leans most on what it keeps between searches: earlier first fits, bands known
// to fail, row capacities gone stale.
TEST(FirstFitDifferentialTest, DenselyPackedTexturesMatch) {
  for (int seed = 0; seed < 6; ++seed) {
    std::mt19937 rng(3000 + seed);
    std::uniform_int_distribution<int> sides(384, 640), spacings(0, 3), largest(6, 48);
    Sheet sheet{sides(rng), sides(rng), spacings(rng), {}};
    std::uniform_int_distribution<int> entrySide(0, largest(rng));
    for (int i = 0; i < 900; ++i) sheet.entries.push_back({entrySide(rng), entrySide(rng)});
    if (seed % 2) {
      std::stable_sort(sheet.entries.begin(), sheet.entries.end(),
                       [](const Size& a, const Size& b) { return a.w * a.h > b.w * b.h; });
    }
    Pair atlases(sheet.w, sheet.h, sheet.spacing);
    if (!atlases.RunMatches(sheet.entries, Describe(sheet, 3000 + seed))) return;
  }
}

// The pack workloads of every texture size from 64 x 64 to 16384 x 16384, flat
// and tall ones included, with and without spacing, in sheet order and sorted
// by area: small textures fill up, large ones hold a few small entries far
// from their edges, and a long flat and a long tall one fill up with a thousand,
// where the atlas's free space spans many bands of rows and column slices, and
// a large one fills up with many tiny entries, so that the packing's front
// crowds a band with free rectangles and the bands are made half as high,
// twice, in the middle of a run. Each texture is cleared between the runs, as a re-pack
// does, so what one run left behind must not show in the next.
TEST(FirstFitDifferentialTest, WorkloadsOfEveryTextureSizeMatch) {
  struct Workload {
    Size texture;
    int entries;
    int largest = 0;  // the largest entry side; 0 for a fifth of the texture's smaller side, 2 to 96
  };
  const Workload workloads[] = {{{64, 64}, 80},        {{256, 256}, 80},     {{1024, 1024}, 80},
                                {{4096, 4096}, 80},    {{16384, 16384}, 80}, {{16384, 64}, 80},
                                {{64, 16384}, 80},     {{4096, 256}, 1000},  {{256, 4096}, 1000},
                                {{4096, 4096}, 1500, 8}};
  for (const auto& [texture, count, largest] : workloads) {
    Pair atlases(texture.w, texture.h, 0);
    for (int spacing : {0, 4}) {
      for (bool sorted : {false, true}) {
        std::mt19937 rng(texture.w * 7 + texture.h + spacing);
        std::uniform_int_distribution<int> side(
            1, largest > 0 ? largest : std::clamp(std::min(texture.w, texture.h) / 5, 2, 96));
        Sheet sheet{texture.w, texture.h, spacing, {}};
        for (int i = 0; i < count; ++i) sheet.entries.push_back({side(rng), side(rng)});
        if (sorted) {
          std::stable_sort(sheet.entries.begin(), sheet.entries.end(),
                           [](const Size& a, const Size& b) { return a.w * a.h > b.w * b.h; });
        }
        atlases.SetSpacing(spacing);
        atlases.Clear();
        std::ostringstream context;
        context << "texture " << texture.w << " x " << texture.h << ", spacing " << spacing
                << (sorted ? ", sorted" : ", unsorted");
        ASSERT_TRUE(atlases.RunMatches(sheet.entries, context.str()));
      }
    }
  }
}

// Every cell, and IsValid of rectangles reaching over the edges, after a run.
TEST(FirstFitDifferentialTest, CellsAndValidityAgreeAfterARun) {
  for (int seed = 0; seed < 40; ++seed) {
    std::mt19937 rng(5000 + seed);
    const Sheet sheet = RandomSheet(rng);
    Pair atlases(sheet.w, sheet.h, sheet.spacing);
    ASSERT_TRUE(atlases.RunMatches(sheet.entries, Describe(sheet, 5000 + seed)));
    for (int y = -1; y <= sheet.h; ++y) {
      for (int x = -1; x <= sheet.w; ++x) {
        ASSERT_EQ(atlases.Fast().GetCell(x, y), atlases.Plain().GetCell(x, y))
            << Describe(sheet, 5000 + seed) << " at " << x << ", " << y;
      }
    }
    std::uniform_int_distribution<int> xs(-20, sheet.w + 20), ys(-20, sheet.h + 20), sides(-3, 40);
    for (int i = 0; i < 300; ++i) {
      TRect r;
      r.x = xs(rng), r.y = ys(rng), r.w = sides(rng), r.h = sides(rng);
      ASSERT_EQ(atlases.Fast().IsValid(r), atlases.Plain().IsValid(r))
          << Describe(sheet, 5000 + seed) << ", rectangle " << r.x << ", " << r.y << ", " << r.w << " x " << r.h;
    }
  }
}

// Entries at the limits of the search, asked of one half-filled texture each:
// empty ones, ones flush with an edge, ones larger than the texture, with
// negative, zero and wide spacings, on a single cell and on flat, tall and
// square textures.
TEST(FirstFitDifferentialTest, DegenerateEntriesMatchOnHalfFilledTextures) {
  const Size textures[] = {{1, 1}, {5, 300}, {300, 5}, {127, 127}, {128, 128}, {200, 150}, {640, 130}};
  const int spacings[] = {-5, -1, 0, 1, 2, 9, 1000};
  for (const Size& texture : textures) {
    std::mt19937 rng(texture.w * 1000 + texture.h);
    Pair atlases(texture.w, texture.h, 1);
    std::vector<Size> filler;
    for (int i = 0; i < 40; ++i) filler.push_back({EntrySide(rng, texture.w), EntrySide(rng, texture.h)});
    ASSERT_TRUE(atlases.RunMatches(filler, "filling"));
    const Size probes[] = {{0, 0},          {0, 1},         {1, 0},         {0, texture.h},
                           {texture.w, 0},  {1, 1},         {2, 2},         {texture.w, 1},
                           {1, texture.h},  {texture.w, texture.h},         {texture.w + 1, 1},
                           {1, texture.h + 1},              {3, 7},         {7, 3}};
    for (int spacing : spacings) {
      atlases.SetSpacing(spacing);
      for (const Size& probe : probes) {
        EXPECT_EQ(atlases.SearchFast(probe), atlases.SearchPlain(probe))
            << "texture " << texture.w << " x " << texture.h << ", spacing " << spacing << ", entry " << probe.w
            << " x " << probe.h;
      }
    }
  }
}

// The atlas keeps the placed entries and the free space around them, so the
// same entries in a texture of 16 or 256 times the area must not take twice the
// memory (a grid of cells would take 16 or 256 times as much).
TEST(FirstFitDifferentialTest, StorageFollowsTheEntriesNotTheArea) {
  const auto bytesWith50Entries = [](const Size& texture) {
    TAtlas atlas = TAtlas::Create(texture.w, texture.h, 1);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(8, 48);
    for (int entry = 0; entry < 50; ++entry) {
      TRect r;
      r.w = side(rng), r.h = side(rng);
      EXPECT_TRUE(atlas.FindFirstFit(r)) << texture.w << " x " << texture.h << ", entry " << entry;
      atlas.PlaceRect(r);
    }
    return atlas.StorageBytes();
  };
  const size_t base = bytesWith50Entries({1024, 1024});
  for (const Size& texture : {Size{16384, 16384}, Size{1024, 16384}, Size{16384, 1024}}) {
    EXPECT_LT(bytesWith50Entries(texture), 2 * base) << texture.w << " x " << texture.h;
  }
}

}  // namespace
}  // namespace tessarin
