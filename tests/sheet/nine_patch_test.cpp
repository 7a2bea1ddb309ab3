/*
 * Checks reading nine-patch pictures: a one-pixel border around a picture, holding black marks.
 * Marks on the top and left edges give the stretched columns and rows. Marks on the right and
 * bottom give the padding. ReadNinePatch cuts the border off and keeps the inside, and refuses a
 * bad border with a reason text. Drawn builds the test pixmaps from character rows. Files ending
 * in .9.png go through this path when the sheet loads or reloads them.
 */
#include "sheet/nine_patch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "platform/image_io.h"
#include "sheet_fixture.h"

namespace tessarin {
namespace {

constexpr uint32_t kBlack = Argb(255, 0, 0, 0);

// A picture drawn as rows of characters: '.' transparent, '#' a black mark,
// 'g' an opaque grey mark, 'a' a half-transparent black, and a digit an
// opaque picture pixel of that red (the digit times 20).
TPixmap Drawn(const std::vector<std::string>& rows) {
  // Width comes from the first row, so rows must be non-empty and all of the same length.
  TPixmap pixmap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), PixelFormat::RGBA8888);
  for (int y = 0; y < pixmap.Height(); ++y) {
    for (int x = 0; x < pixmap.Width(); ++x) {
      const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // Any character not listed falls into the digit branch, so '3' gives red 60, which is 0x3c.
      const uint32_t pixel = c == '#'   ? kBlack
                             : c == 'g' ? Argb(255, 128, 128, 128)
                             : c == 'a' ? Argb(128, 0, 0, 0)
                             : c == '.' ? 0
                                        : Argb(255, static_cast<uint32_t>(c - '0') * 20, 0, 0);
      pixmap.WritePixel(x, y, pixel);
    }
  }
  return pixmap;
}

// A 6 x 5 picture inside: stretched columns 2..3, rows 1..2.
const std::vector<std::string> kPlain = {
    "..##....",  //
    ".123456.",  //
    "#123456.",  //
    "#123456.",  //
    ".123456.",  //
    ".123456.",  //
    "........",  //
};

// In kPlain the top marks sit at x 2..3, which are inside columns 1..2. That gives left 1 and
// right 6 - 1 - 2 = 3. The left marks sit at y 2..3, which are inside rows 1..2, giving top 1 and
// bottom 5 - 3 = 2. So the edges read left, top, right, bottom. In "padding across only", the
// bottom marks at x 1..5 give padding left 0 and right 1. The vertical padding has no marks, so it
// copies the stretch: top 1, bottom 2.
TEST(NinePatchTest, MarksGiveBordersAndPaddingAndTheBorderIsCutOff) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    TEdges borders;
    std::optional<TEdges> padding;
  };
  const std::vector<Case> cases = {
      {"no padding marks", kPlain, {1, 1, 3, 2}, std::nullopt},
      {"padding on both axes",
       {"..##....", ".123456.", "#123456#", "#123456#", ".123456#", ".123456.", "..####.."},
       {1, 1, 3, 2},
       TEdges{1, 1, 1, 1}},
      // The axis without content marks takes its stretched part.
      {"padding across only",
       {"..##....", ".123456.", "#123456.", "#123456.", ".123456.", ".123456.", ".#####.."},
       {1, 1, 3, 2},
       TEdges{0, 1, 1, 2}},
      {"marks in the corners are ignored",
       {"#.##...#", ".123456.", "#123456.", "#123456.", ".123456.", ".123456.", "#......#"},
       {1, 1, 3, 2},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TFailable<TNinePatch> patch = ReadNinePatch(Drawn(c.rows));
    ASSERT_TRUE(patch) << patch.Reason();
    // padding is nullopt when neither the right nor the bottom edge has marks, and an optional
    // TEdges otherwise.
    EXPECT_EQ(patch->slice, (TNineSlice{c.borders, c.padding}));
    const TPixmap& picture = patch->picture->Lock();
    ASSERT_EQ(picture.Width(), 6);
    ASSERT_EQ(picture.Height(), 5);
    for (int y = 0; y < 5; ++y) {
      // Inside column x holds the digit x + 1, so every case must yield the same cut picture,
      // whatever its marks.
      for (int x = 0; x < 6; ++x) EXPECT_EQ(picture.ReadPixel(x, y), Argb(255, (x + 1) * 20, 0, 0));
    }
  }
}

// A reason names the first bad pixel by its place in the full picture, its colour in hex and its
// alpha. It also states the shape rule: each marked edge needs marks that exist and form one
// unbroken run. A picture too small to have an inside is refused with its size.
TEST(NinePatchTest, MalformedBordersAreRefusedWithTheirReason) {
  const std::string notOnePixel =
      ", neither transparent nor black: a nine-patch has a border of one pixel holding only black marks";
  struct Case {
    std::vector<std::string> rows;
    std::string reason;
  };
  // The first three cases fail on the pixel's value: 'g' is opaque grey, 'a' is half-transparent
  // black, and the third is picture '3' lying on the bottom border row.
  const std::vector<Case> cases = {
      {{"..gg....", ".123456.", "#123456.", ".123456."},
       "the border pixel at (2, 0) is #808080 with alpha 255" + notOnePixel},
      {{"..##....", ".123456.", "a123456.", ".123456."},
       "the border pixel at (0, 2) is #000000 with alpha 128" + notOnePixel},
      // The picture reaches into the border: it is not one pixel wide.
      {{"..##....", ".123456.", "#123456.", ".123456.", ".123456.", "..3....."},
       "the border pixel at (2, 5) is #3c0000 with alpha 255" + notOnePixel},
      {{"........", ".123456.", "#123456.", ".123456.", "........"}, "it has no stretch marks on its top edge"},
      {{"..##....", ".123456.", ".123456.", ".123456.", "........"}, "it has no stretch marks on its left edge"},
      {{".##.#...", ".123456.", "#123456.", ".123456."}, "the marks on its top edge are not one run"},
      {{"..##....", ".123456#", "#123456.", ".123456#", "........"}, "the marks on its right edge are not one run"},
      {{"#.", ".#"}, "a nine-patch needs a picture inside its one-pixel border, and this one is 2 x 2"},
  };
  for (const auto& c : cases) {
    const TFailable<TNinePatch> patch = ReadNinePatch(Drawn(c.rows));
    EXPECT_FALSE(patch);
    EXPECT_EQ(patch.Reason(), c.reason);
  }
}

// The check looks only at the last path part and its ending .9.png, in any letter case.
// NinePatchEntryName strips a trailing .9 from a name that has no extension and leaves other names
// unchanged.
TEST(NinePatchTest, FilesNamedNineDotPngAreNinePatchesNamedWithoutTheMark) {
  EXPECT_TRUE(IsNinePatchFile("ui/button.9.png"));
  EXPECT_TRUE(IsNinePatchFile("ui/BUTTON.9.PNG"));
  EXPECT_FALSE(IsNinePatchFile("ui/button.png"));
  EXPECT_FALSE(IsNinePatchFile("ui/button.9.jpg"));
  EXPECT_FALSE(IsNinePatchFile("ui.9.png/button.png"));
  EXPECT_EQ(NinePatchEntryName("ui/button.9"), "ui/button");
  EXPECT_EQ(NinePatchEntryName("button"), "button");
}

// Writes character-drawn pictures as PNG files in a temporary folder so the sheet loads them from
// disk.
class NinePatchLoadTest : public SheetTest {
 protected:
  std::string Written(const std::string& name, const std::vector<std::string>& rows) {
    const std::string path = dir.NewFile(name);
    EXPECT_TRUE(WritePng(Drawn(rows), path, 5));
    return path;
  }
  TempDir dir;
};

// Loaded as button.9.png, the entry is named button and sized to the 6 x 5 inside, with the marked
// borders and no notice. Its pixel (0, 0) is the inside '1', red 20.
TEST_F(NinePatchLoadTest, ANinePatchFileAddsItsInsideWithItsBorders) {
  const std::string path = Written("button.9.png", kPlain);
  const RectPtr entry = sheet.Load(path);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name, "button");
  EXPECT_EQ(entry->w, 6);
  EXPECT_EQ(entry->h, 5);
  EXPECT_EQ(entry->nineSlice, (TNineSlice{{1, 1, 3, 2}, std::nullopt}));
  EXPECT_EQ(entry->img->Lock().ReadPixel(0, 0), Argb(255, 20, 0, 0));
  EXPECT_TRUE(notices.messages.empty());
  // The same picture under an ordinary name is an ordinary picture.
  const RectPtr plain = sheet.Load(Written("button.png", kPlain));
  EXPECT_EQ(plain->w, 8);
  EXPECT_FALSE(plain->nineSlice);
}

// A refused nine-patch makes Load return null and adds nothing. It raises one non-serious notice
// that puts the path and the reader's reason in parentheses.
TEST_F(NinePatchLoadTest, AMalformedNinePatchIsNotAddedAndTheNoticeNamesIt) {
  const std::string path = Written("panel.9.png", {"........", ".123456.", "#123456.", ".123456.", "........"});
  EXPECT_EQ(sheet.Load(path), nullptr);
  EXPECT_EQ(sheet.rectList.Count(), 0);
  const std::vector<RecordingNotices::Message> expected = {
      {"Could not load: " + path + " (not a nine-patch: it has no stretch marks on its top edge)", false}};
  EXPECT_EQ(notices.messages, expected);
}

TEST_F(NinePatchLoadTest, ReloadingTakesTheFilesMarksAgain) {
  const std::string path = Written("button.9.png", kPlain);
  const RectPtr entry = sheet.Load(path);
  // The new marks sit at top x 3..4 (inside columns 2..3) and left y 3 (inside row 2). That gives
  // left 2, right 6 - 4 = 2, top 2 and bottom 5 - 3 = 2.
  Written("button.9.png", {"...##...", ".123456.", ".123456.", "#123456.", ".123456.", ".123456.", "........"});
  sheet.ReloadImage(entry);
  EXPECT_EQ(entry->nineSlice, (TNineSlice{{2, 2, 2, 2}, std::nullopt}));
}

}  // namespace
}  // namespace tessarin
