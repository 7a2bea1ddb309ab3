#include <optional>

#include "cli_fixture.h"

namespace tessarin {
namespace {

using Names = std::vector<std::string>;

class PackLayoutTest : public CliTest {
 protected:
  struct Size {
    std::string name;
    int w, h;
  };
  // Writes one picture per size, in order, and returns their paths.
  std::vector<std::string> AddPictures(const std::vector<Size>& sizes) {
    std::vector<std::string> paths;
    int seed = 1;
    for (const auto& s : sizes) paths.push_back(AddPicture(s.name + ".png", s.w, s.h, seed++));
    return paths;
  }
};

// Keys (area, longest side, perimeter): d (9, 3, 6), a (10, 10, 11), c (14, 7, 9),
// b (25, 5, 10), e (10, 10, 11), which ties with a in every key.
TEST_F(PackLayoutTest, SortingOrdersTheSheetLargestFirstAndReversesTies) {
  const auto inputs = AddPictures({{"d", 3, 3}, {"a", 10, 1}, {"c", 7, 2}, {"b", 5, 5}, {"e", 1, 10}});
  const struct {
    std::optional<int> mode;
    Names order;
  } cases[] = {
      {std::nullopt, {"d", "a", "c", "b", "e"}},
      {0, {"b", "c", "e", "a", "d"}},
      {1, {"e", "a", "c", "b", "d"}},
      {2, {"e", "a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode.value_or(-1));
    PackOptions options;
    options.inputs = inputs;
    options.output = Out("sheet.png");
    options.sortMode = c.mode;
    EXPECT_EQ(Run(options), kExitDone);
    EXPECT_EQ(RowNames(ReadBytes(Out("sheet.tsi"))), c.order);
  }
}

// Sorting sees the sizes the effects left: b grows from 3 x 3 to 7 x 7 and goes first.
TEST_F(PackLayoutTest, SortingFollowsTheEffects) {
  PackOptions options;
  options.inputs = AddPictures({{"a", 4, 4}, {"b", 3, 3}});
  options.applies = {"b=TSizeFilter:multiplier=1"};
  options.sortMode = 0;
  options.output = Out("sheet.png");
  EXPECT_EQ(Run(options), kExitDone);
  EXPECT_EQ(RowNames(ReadBytes(Out("sheet.tsi"))), (Names{"b", "a"}));
}

// Three 4 x 4 pictures a, b, c in textures of several sizes and spacings; the
// "dge" descriptor gives each place, and the texture has the size asked for.
TEST_F(PackLayoutTest, TextureSizeAndSpacingDecideThePlaces) {
  const auto inputs = AddPictures({{"a", 4, 4}, {"b", 4, 4}, {"c", 4, 4}});
  const struct {
    int width, height, spacing;
    Names places;  // of a, b, c
  } cases[] = {
      {8, 8, 0, {"0,0", "4,0", "0,4"}},    {9, 9, 1, {"0,0", "5,0", "0,5"}},
      {12, 4, 0, {"0,0", "4,0", "8,0"}},   {4, 12, 0, {"0,0", "0,4", "0,8"}},
      {14, 14, 3, {"0,0", "7,0", "0,7"}},  {10, 5, 2, {"0,0", "6,0", "-10,-10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " s" + std::to_string(c.spacing));
    PackOptions options;
    options.inputs = inputs;
    options.output = Out("sheet.png");
    options.format = "dge";
    options.atlas.size.width = c.width;
    options.atlas.size.height = c.height;
    options.atlas.spacing = c.spacing;
    options.allowUnpacked = true;
    EXPECT_EQ(Run(options), kExitDone);
    EXPECT_EQ(ReadBytes(Out("sheet.tsi")), CrLfLines({"sheet.png", "3", "a,1", c.places[0] + ",4,4", "b,1",
                                                      c.places[1] + ",4,4", "c,1", c.places[2] + ",4,4"}));
    const TPixmap texture = ReadPicture(Out("sheet.png"));
    EXPECT_EQ(texture.Width(), c.width);
    EXPECT_EQ(texture.Height(), c.height);
  }
}

// Entries that do not fit are named in the summary and exit 3 unless allowed;
// the outputs are written all the same, with the unplaced entries listed at
// (-10, -10) and absent from the texture, and later smaller entries still placed.
TEST_F(PackLayoutTest, EntriesThatDoNotFitAreNamedAndExitThreeUnlessAllowed) {
  const auto inputs = AddPictures({{"big", 9, 2}, {"small", 4, 4}, {"huge", 3, 9}, {"dot", 1, 1}});
  for (const bool allow : {false, true}) {
    SCOPED_TRACE(allow);
    PackOptions options;
    options.inputs = inputs;
    options.output = Out("sheet.png");
    options.format = "dge";
    options.atlas.size.width = options.atlas.size.height = 8;
    options.allowUnpacked = allow;
    EXPECT_EQ(Run(options), allow ? kExitDone : kExitUnpacked);
    EXPECT_EQ(out.str(), "4 entries, 2 packed, 2 not packed (big, huge); wrote " + Out("sheet.png") + ", " +
                             Out("sheet.tsi") + "\n");
    EXPECT_EQ(ReadBytes(Out("sheet.tsi")), CrLfLines({"sheet.png", "4", "big,1", "-10,-10,9,2", "small,1",
                                                      "0,0,4,4", "huge,1", "-10,-10,3,9", "dot,1", "5,0,1,1"}));
    TPixmap expected(8, 8, PixelFormat::RGBA8888);
    expected.Paste(Picture(4, 4, 2), 0, 0);
    expected.Paste(Picture(1, 1, 4), 5, 0);
    EXPECT_EQ(PixelDifference(ReadPicture(Out("sheet.png")), expected), "");
  }
  EXPECT_EQ(notices.messages, Messages{});
}

}  // namespace
}  // namespace tessarin
