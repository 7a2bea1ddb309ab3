// The boxes trimming cuts pictures to: the alpha threshold, the margin, and
// one box shared by all members of an animation set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/atlas_layout.h"
#include "layout/prepared_picture.h"
#include "sheet/recording_notices.h"

namespace tessarin {
namespace {

struct Box {
  int x, y, w, h;
  bool operator==(const Box&) const = default;
  friend void PrintTo(const Box& b, std::ostream* out) { *out << b.x << "," << b.y << " " << b.w << "x" << b.h; }
};

// A transparent w x h picture with a block of the alpha at box, each pixel's colour its place.
TPixmap Picture(int w, int h, const Box& block, int alpha) {
  TPixmap pixmap(w, h, PixelFormat::RGBA8888);
  pixmap.ClearPixels(0);
  for (int y = block.y; y < block.y + block.h; ++y) {
    for (int x = block.x; x < block.x + block.w; ++x) pixmap.WritePixel(x, y, Argb(alpha, x, y, 9));
  }
  return pixmap;
}

class TrimBoxesTest : public ::testing::Test {
 protected:
  RectPtr Add(const std::string& name, TPixmap pixels) {
    return sheet.CreateFromImage(TImage::FromPixmap(std::move(pixels)), name, 0);
  }
  RecordingNotices notices;
  TSheet sheet{notices, 0};
};

TEST_F(TrimBoxesTest, ThresholdAndMarginChooseTheBoxButKeepThePixels) {
  // A block of alpha 200 at (3, 2) and one faint pixel of alpha 40 at (8, 7), the last corner.
  TPixmap pixels = Picture(10, 8, {3, 2, 3, 3}, 200);
  pixels.WritePixel(8, 7, Argb(40, 1, 2, 3));
  const RectPtr entry = Add("picture", pixels);
  const struct {
    int threshold, margin;
    Box box;
  } cases[] = {
      {0, 0, {3, 2, 6, 6}},     // the faint pixel counts
      {39, 0, {3, 2, 6, 6}},
      {40, 0, {3, 2, 3, 3}},    // at the threshold it is transparent
      {40, 2, {1, 0, 7, 7}},
      {40, 5, {0, 0, 10, 8}},   // the margin stops at the picture's edges
      {0, 1, {2, 1, 8, 7}},     // clipped on the right and bottom only
      {200, 3, {0, 0, 1, 1}},   // nothing visible: the top-left pixel, no margin
  };
  for (const auto& c : cases) {
    const TPreparedPicture prepared = PreparePicture(*entry, 1.0, {true, c.threshold, c.margin});
    const Box box{prepared.offsetX, prepared.offsetY, prepared.w, prepared.h};
    EXPECT_EQ(box, c.box) << "threshold " << c.threshold << ", margin " << c.margin;
    ASSERT_EQ(prepared.pixels.Width(), c.box.w);
    for (int y = 0; y < c.box.h; ++y) {
      for (int x = 0; x < c.box.w; ++x) {
        ASSERT_EQ(prepared.pixels.ReadPixel(x, y), pixels.ReadPixel(c.box.x + x, c.box.y + y))
            << "threshold " << c.threshold << ", margin " << c.margin << " at " << x << "," << y;
      }
    }
  }
}

// The entry's whole picture as its place in the layout gives it back: the
// placed pixels turned upright and put at their offset into a transparent
// picture of the whole size.
TPixmap Redrawn(const TAtlasLayout& layout, const TPlacedFrame& frame, TTurn turn) {
  const TAtlasPage& page = layout.pages[frame.page];
  TPixmap texture(page.size.width, page.size.height, PixelFormat::RGBA8888);
  texture.ClearPixels(0);
  for (const auto& picture : page.pictures) texture.Paste(picture.pixels, picture.x, picture.y);
  TPixmap placed = texture.Window(frame.x, frame.y, frame.CoveredW(), frame.CoveredH());
  if (frame.turned) {
    placed = Turned(placed, turn == TTurn::Clockwise ? TTurn::CounterClockwise : TTurn::Clockwise);
  }
  TPixmap whole(frame.sourceW, frame.sourceH, PixelFormat::RGBA8888);
  whole.ClearPixels(0);
  whole.Paste(placed, frame.offsetX, frame.offsetY);
  return whole;
}

bool SamePixels(const TPixmap& a, const TPixmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.ReadPixel(x, y) != b.ReadPixel(x, y)) return false;
    }
  }
  return true;
}

TEST_F(TrimBoxesTest, MembersOfASetShareTheUnionOfTheirBoxes) {
  // Three frames of a set whose visible pixels wander, one of them blank, and
  // two pictures that belong to no set.
  const RectPtr root = Add("walk_0", Picture(12, 10, {1, 2, 2, 2}, 255));
  TSheet::LinkFrame(root, Add("walk_1", Picture(12, 10, {6, 1, 3, 3}, 255)));
  TSheet::LinkFrame(root, Add("walk_2", Picture(12, 10, {0, 0, 0, 0}, 255)));
  TSheet::LinkFrame(root, Add("walk_3", Picture(12, 10, {4, 5, 1, 3}, 128)));
  Add("rock", Picture(12, 10, {6, 1, 3, 3}, 255));
  Add("pebble", Picture(5, 5, {1, 1, 1, 1}, 255));
  const Box shared{1, 1, 8, 7};
  const struct {
    const char* name;
    TPacker packer;
    bool rotate, alias;
    int extrude, margin;
    Box sharedBox, rockBox;
  } cases[] = {
      {"first fit", TPacker::FirstFit, false, false, 0, 0, shared, {6, 1, 3, 3}},
      {"maxrects turned", TPacker::MaxRects, true, false, 0, 0, shared, {6, 1, 3, 3}},
      {"aliased and extruded", TPacker::FirstFit, false, true, 1, 0, shared, {6, 1, 3, 3}},
      {"with a margin", TPacker::FirstFit, false, false, 0, 2, {0, 0, 11, 10}, {4, 0, 7, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAtlasOptions options;
    options.size = {64, 64};
    options.trim = true;
    options.trimMode = TTrimMode::Set;
    options.trimMargin = c.margin;
    options.packer = c.packer;
    options.rotate = c.rotate;
    options.alias = c.alias;
    options.extrude = c.extrude;
    const auto layout = LayOut(sheet, options);
    ASSERT_TRUE(layout);
    for (const auto& entry : sheet.rectList) {
      const TPlacedFrame* frame = layout->Find(*entry);
      ASSERT_TRUE(frame) << entry->name;
      const Box box{frame->offsetX, frame->offsetY, frame->w, frame->h};
      if (entry->name.starts_with("walk")) {
        EXPECT_EQ(box, c.sharedBox) << entry->name;
      }
      EXPECT_TRUE(SamePixels(Redrawn(*layout, *frame, options.turn), entry->img->Lock())) << entry->name;
    }
    // Outside a set, each picture keeps its own box.
    const TPlacedFrame* rock = layout->Find(*sheet.FindName("rock"));
    EXPECT_EQ((Box{rock->offsetX, rock->offsetY, rock->w, rock->h}), c.rockBox);
  }
}

TEST_F(TrimBoxesTest, EachModeAndFramesOfOtherSizesKeepTheirOwnPixels) {
  // A smaller frame gets the union clipped to its picture.
  const RectPtr root = Add("big", Picture(8, 8, {5, 5, 2, 2}, 255));
  const RectPtr small = Add("small", Picture(4, 4, {0, 0, 2, 2}, 255));
  TSheet::LinkFrame(root, small);
  TAtlasOptions options;
  options.size = {32, 32};
  options.trim = true;
  for (const auto& [mode, bigBox, smallBox] : {std::tuple{TTrimMode::Each, Box{5, 5, 2, 2}, Box{0, 0, 2, 2}},
                                               std::tuple{TTrimMode::Set, Box{0, 0, 7, 7}, Box{0, 0, 4, 4}}}) {
    options.trimMode = mode;
    const auto layout = LayOut(sheet, options);
    ASSERT_TRUE(layout);
    for (const auto& [entry, want] : {std::pair{root, bigBox}, std::pair{small, smallBox}}) {
      const TPlacedFrame* frame = layout->Find(*entry);
      EXPECT_EQ((Box{frame->offsetX, frame->offsetY, frame->w, frame->h}), want) << entry->name;
      EXPECT_TRUE(SamePixels(Redrawn(*layout, *frame, options.turn), entry->img->Lock())) << entry->name;
    }
  }
}

}  // namespace
}  // namespace tessarin
