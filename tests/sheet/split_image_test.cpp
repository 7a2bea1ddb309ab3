/*
 * Tests SplitImage, which cuts an entry's picture into whole cells of a given size, appends them
 * as new sheet entries named after the source, and makes the first cell a root whose frames are
 * the rest. Every test uses the SheetTest fixture (sheet, AddPicture, Names, notices) and expects
 * no notices recorded. The tests check row-major cell order, dropped partial strips, the pixels
 * each cell holds and that the source is left unchanged. Refused splits return nullptr and add no
 * entries. A cell limit is checked from sizes alone through SplitCellCount and SplitLimitRefusal.
 */
#include "sheet/split_image.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "sheet_fixture.h"

namespace tessarin {
namespace {

using Messages = std::vector<RecordingNotices::Message>;

TEST_F(SheetTest, SplitCutsWholeCellsInRowMajorOrderAndLeavesTheSource) {
  // Each case gives picture size, cell size, and the whole columns and rows expected, w / cw and h
  // / ch, such as 70 / 16 = 4 and 50 / 20 = 2.
  const struct {
    int w, h, cw, ch;
    int cols, rows;
  } cases[] = {
      {64, 48, 32, 32, 2, 1},  // a 64 x 16 strip is dropped
      {64, 48, 16, 16, 4, 3},
      {70, 50, 16, 20, 4, 2},  // a column of 6 and a row of 10 are dropped
      {40, 40, 32, 32, 1, 1},  // one cell: a root without frames
      {9, 1, 3, 1, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " by " + std::to_string(c.cw) + "x" +
                 std::to_string(c.ch));
    // Clearing first makes each case start from an empty sheet, so the cell names restart at
    // hero_2.
    sheet.Clear();
    // The last argument shows up as the blue channel of every pixel, checked below as 9.
    const RectPtr hero = AddPicture("hero", c.w, c.h, 9);
    const ImagePtr picture = hero->img;
    // An unrelated entry after the source shows that cells are appended at the end of the list,
    // not beside the source.
    sheet.Create("other", 1, 1, -10, -10);

    const RectPtr root = SplitImage(sheet, hero, c.cw, c.ch);
    ASSERT_NE(root, nullptr);
    std::string names = "hero other";
    // "hero" is taken, so the cells are named hero_2, hero_3 and so on, in cell order.
    for (int i = 0; i < c.cols * c.rows; ++i) names += " hero_" + std::to_string(i + 2);
    ASSERT_EQ(Names(), names);
    EXPECT_EQ(root->name, "hero_2");
    EXPECT_EQ(root->Parent(), nullptr);
    // Every cell but the root is one of its frames, so a single-cell split gives a root with 0
    // frames.
    EXPECT_EQ(root->aList.Count(), c.cols * c.rows - 1);

    // Skip the two entries added before the split: hero and other.
    auto entry = sheet.rectList.begin();
    std::advance(entry, 2);
    auto frame = root->aList.begin();
    for (int i = 0; i < c.cols * c.rows; ++i, ++entry) {
      const RectPtr& cell = *entry;
      // Cell 0 is the root itself and is not among its own frames.
      if (i > 0) {
        EXPECT_EQ(*frame++, cell) << "frame order";
        EXPECT_EQ(cell->Parent(), root);
      }
      EXPECT_EQ(cell->w, c.cw);
      EXPECT_EQ(cell->h, c.ch);
      EXPECT_EQ(cell->charW, 0);
      EXPECT_EQ(cell->file, "");
      EXPECT_EQ(cell->x, -10);
      // AddPicture's pixel (x, y) holds x and y, so each cell shows where it was cut.
      const int left = (i % c.cols) * c.cw, top = (i / c.cols) * c.ch;
      const TPixmap& pixels = cell->img->Lock();
      ASSERT_EQ(pixels.Width(), c.cw);
      ASSERT_EQ(pixels.Height(), c.ch);
      for (int y = 0; y < c.ch; ++y) {
        for (int x = 0; x < c.cw; ++x) {
          // Cell pixel (x, y) must equal source pixel (left + x, top + y). Every case is at most
          // 70 wide, so the coordinates fit in a channel.
          ASSERT_EQ(pixels.ReadPixel(x, y), Argb(255, left + x, top + y, 9)) << cell->name << " at " << x << "," << y;
        }
      }
    }
    // The source keeps its image pointer, size and status.
    EXPECT_EQ(hero->img, picture);
    EXPECT_EQ(hero->w, c.w);
    EXPECT_EQ(hero->h, c.h);
    EXPECT_EQ(hero->Status(), TRect::IMAGE);
  }
  EXPECT_EQ(notices.messages, Messages{});
}

TEST_F(SheetTest, SplitCellsKeepThePixelFormatAndOwnTheirPixels) {
  // A 4 by 2 Grey8 picture split into 2 by 2 cells gives two cells; row 1 holds 0, 10, 20, 30.
  TPixmap grey(4, 2, PixelFormat::Grey8);
  for (int x = 0; x < 4; ++x) grey.WritePixel(x, 1, Argb(255, 10 * x, 10 * x, 10 * x));
  const RectPtr source = sheet.CreateFromImage(TImage::FromPixmap(grey), "g", 0);
  const RectPtr root = SplitImage(sheet, source, 2, 2);
  ASSERT_NE(root, nullptr);
  // The root's first frame is the second cell, covering x 2..3, so its (1, 1) is source (3, 1) =
  // 30.
  const TPixmap& second = root->aList.begin()->get()->img->Lock();
  EXPECT_EQ(second.Format(), PixelFormat::Grey8);
  EXPECT_EQ(second.ReadPixel(1, 1), Argb(255, 30, 30, 30));
  grey.ClearPixels(Argb(255, 99, 99, 99));
  // After grey is refilled, the cell still reads 30.
  EXPECT_EQ(second.ReadPixel(1, 1), Argb(255, 30, 30, 30));
  // The root covers x 0..1, so its (1, 1) is source (1, 1) = 10.
  EXPECT_EQ(root->img->Lock().ReadPixel(1, 1), Argb(255, 10, 10, 10));
}

TEST_F(SheetTest, SplitMakesNothingWithoutAWholeCell) {
  const RectPtr hero = AddPicture("hero", 64, 48);
  const RectPtr gap = sheet.Create("gap", 64, 48, -10, -10);
  const struct {
    RectPtr entry;
    int cw, ch;
  } cases[] = {
      {hero, 0, 16}, {hero, 16, 0}, {hero, -16, 16}, {hero, 65, 16}, {hero, 16, 49}, {gap, 16, 16}, {nullptr, 16, 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitImage(sheet, c.entry, c.cw, c.ch), nullptr) << c.cw << "x" << c.ch;
  }
  // No refused call added an entry.
  EXPECT_EQ(Names(), "hero gap");
  EXPECT_EQ(notices.messages, Messages{});
}

// The count is known from the sizes alone, so a split that would need gigabytes is refused before a cell is made.
TEST_F(SheetTest, SplitBeyondTheEntryLimitIsRefusedUpFront) {
  const RectPtr big = AddPicture("big", 2048, 1024);
  // At 1 by 1 cells the count is simply 2048 * 1024 = 2097152.
  EXPECT_EQ(SplitCellCount(*big, 1, 1), 2048 * 1024);
  // 2 by 2 cells give 1024 * 512 = 524288, within the limit.
  EXPECT_EQ(SplitLimitRefusal(sheet, *big, 2, 2), std::nullopt);
  // The picture itself is one of the sheet's entries.
  EXPECT_EQ(SplitLimitRefusal(sheet, *big, 2, 1),
            "Splitting big into 2x1 cells would make 1048576 cells; a sheet holds at most 1048576 entries.");
  // The refusal comes before any cell exists, so the sheet still holds only big.
  EXPECT_EQ(SplitImage(sheet, big, 1, 1), nullptr);
  EXPECT_EQ(Names(), "big");
}

}  // namespace
}  // namespace tessarin
