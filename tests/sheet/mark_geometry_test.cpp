#include "sheet/mark_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/software_surface.h"
#include "sheet/mark_drawing.h"
#include "sheet_fixture.h"

namespace tessarin {
namespace {

// One 10 x 4 picture entry placed at (20, 30), drawn as it is or turned.
class MarkGeometryTest : public SheetTest {
 public:
  MarkGeometryTest() {
    entry = AddPicture("e", 10, 4);
    entry->x = 20;
    entry->y = 30;
    entry->packed = 1;
  }
  RectPtr entry;
};

// The canvas shows a mark where the picture's own pixel is drawn: for every
// pixel of the picture, the texture pixel that holds its middle is the one
// the entry's drawing painted with that pixel's colour.
TEST_F(MarkGeometryTest, PicturePointsLandWhereTheEntryDrawsThem) {
  for (const bool turned : {false, true}) {
    entry->turned = turned;
    SoftwareSurface surface(40, 50);
    entry->Draw(surface);
    for (int v = 0; v < entry->h; ++v) {
      for (int u = 0; u < entry->w; ++u) {
        const TPointF at = PictureToTexture(*entry, {u + 0.5, v + 0.5});
        const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
        ASSERT_EQ(surface.Pixel(x, y), entry->img->Lock().ReadPixel(u, v)) << turned << " " << u << "," << v;
        EXPECT_EQ(TextureToPicture(*entry, at), (TPointF{u + 0.5, v + 0.5}));
      }
    }
  }
}

TEST_F(MarkGeometryTest, GuidesCrossThePictureAtTheBordersAndTurnWithIt) {
  const TNineSlice slice{{2, 1, 3, 1}, {}};
  const std::vector<TGuide> upright = BorderGuides(*entry, slice);
  ASSERT_EQ(upright.size(), 4u);
  EXPECT_EQ(upright[0].from, (TPointF{22, 30}));  // left, from top to bottom
  EXPECT_EQ(upright[0].to, (TPointF{22, 34}));
  EXPECT_EQ(upright[1].from, (TPointF{20, 31}));  // top
  EXPECT_EQ(upright[2].to, (TPointF{27, 34}));    // right: 10 - 3 from the left edge
  EXPECT_EQ(upright[3].to, (TPointF{30, 33}));    // bottom
  entry->turned = true;
  const std::vector<TGuide> turned = BorderGuides(*entry, slice);
  // The picture's left column is the top row now: the left guide lies across, 2 below the top.
  EXPECT_EQ(turned[0].from, (TPointF{24, 32}));
  EXPECT_EQ(turned[0].to, (TPointF{20, 32}));
  // Its top row is the right column: the top guide stands 1 left of the right edge.
  EXPECT_EQ(turned[1].from, (TPointF{23, 30}));
  EXPECT_EQ(turned[1].to, (TPointF{23, 40}));
}

TEST_F(MarkGeometryTest, TheHandleUnderAPointIsThePivotFirstThenTheNearestGuide) {
  const TMarks marks{TPivot{0.2, 0.5}, TNineSlice{{2, 1, 3, 1}, {}}};
  const struct {
    TPointF point;
    bool turned;
    TMarkHandle handle;
  } cases[] = {
      {{22, 32}, false, TMarkHandle::Pivot},   // on the pivot, which lies on the left guide
      {{22.4, 30.5}, false, TMarkHandle::Left},
      {{21.8, 38}, false, TMarkHandle::None},  // below the picture, beyond the guide's end
      {{30.5, 33.2}, false, TMarkHandle::None},  // just past the right edge, in line with the bottom guide
      {{27.3, 32.4}, false, TMarkHandle::Right},
      {{25, 31.2}, false, TMarkHandle::Top},
      {{25, 32.9}, false, TMarkHandle::Bottom},
      {{25, 32}, false, TMarkHandle::None},    // between the guides
      {{23, 30.3}, false, TMarkHandle::Top},   // a corner: the nearer guide
      {{22, 32}, true, TMarkHandle::Pivot},    // turned: 2 in from the right, 2 down
      {{21.5, 37}, true, TMarkHandle::Right},  // the right guide lies across, 7 below the top
      {{23, 35}, true, TMarkHandle::Top},
  };
  for (const auto& c : cases) {
    entry->turned = c.turned;
    EXPECT_EQ(HandleAt(*entry, marks, c.point, 0.75), c.handle) << c.point.x << "," << c.point.y << " " << c.turned;
  }
  EXPECT_EQ(HandleAt(*entry, TMarks{}, {22, 32}, 0.75), TMarkHandle::None);
}

TEST_F(MarkGeometryTest, DraggingSnapsThePivotToHalfPixelsAndKeepsBordersInsideThePicture) {
  const TMarks marks{TPivot{0.5, 0.5}, TNineSlice{{2, 1, 3, 1}, TEdges{1, 1, 1, 1}}};
  const struct {
    TMarkHandle handle;
    TPointF point;
    bool turned;
    TMarks expected;
  } cases[] = {
      {TMarkHandle::Pivot, {22.3, 33.8}, false, {TPivot{0.25, 1.0}, marks.nineSlice}},
      {TMarkHandle::Pivot, {15, 29}, false, {TPivot{-0.5, -0.25}, marks.nineSlice}},  // outside the picture
      {TMarkHandle::Left, {24.4, 31}, false, {marks.pivot, TNineSlice{{4, 1, 3, 1}, TEdges{1, 1, 1, 1}}}},
      {TMarkHandle::Left, {29, 31}, false, {marks.pivot, TNineSlice{{7, 1, 3, 1}, TEdges{1, 1, 1, 1}}}},  // meets the right
      {TMarkHandle::Left, {12, 31}, false, {marks.pivot, TNineSlice{{0, 1, 3, 1}, TEdges{1, 1, 1, 1}}}},
      {TMarkHandle::Right, {28.6, 31}, false, {marks.pivot, TNineSlice{{2, 1, 1, 1}, TEdges{1, 1, 1, 1}}}},
      {TMarkHandle::Right, {40, 31}, false, {marks.pivot, TNineSlice{{2, 1, 0, 1}, TEdges{1, 1, 1, 1}}}},
      {TMarkHandle::Bottom, {25, 31}, false, {marks.pivot, TNineSlice{{2, 1, 3, 3}, TEdges{1, 1, 1, 1}}}},
      {TMarkHandle::Bottom, {25, 29}, false, {marks.pivot, TNineSlice{{2, 1, 3, 3}, TEdges{1, 1, 1, 1}}}},  // meets the top
      // Turned, the left guide moves down the texture and the pivot's x follows the texture's y.
      {TMarkHandle::Left, {22, 35}, true, {marks.pivot, TNineSlice{{5, 1, 3, 1}, TEdges{1, 1, 1, 1}}}},
      {TMarkHandle::Pivot, {23, 32.5}, true, {TPivot{0.25, 0.25}, marks.nineSlice}},
  };
  for (const auto& c : cases) {
    entry->turned = c.turned;
    EXPECT_EQ(DraggedTo(*entry, marks, c.handle, c.point), c.expected)
        << static_cast<int>(c.handle) << " to " << c.point.x << "," << c.point.y;
  }
}

TEST_F(MarkGeometryTest, OnlyTheOneSelectedPlacedEntryIsMarked) {
  const RectPtr other = AddPicture("other", 2, 2);
  EXPECT_EQ(MarkedEntry(sheet), nullptr);
  entry->selected = 1;
  EXPECT_EQ(MarkedEntry(sheet), entry);
  other->selected = 1;
  EXPECT_EQ(MarkedEntry(sheet), nullptr);
  entry->selected = 0;
  EXPECT_EQ(MarkedEntry(sheet), nullptr);  // not placed
}

// At zoom 2 the marks are drawn at twice the texture places, their lines one canvas pixel wide.
TEST_F(MarkGeometryTest, MarksAreDrawnWhereTheyLieAtTheZoom) {
  entry->x = 2;
  entry->y = 3;
  const uint32_t guide = Argb(255, 255, 0, 200), middle = Argb(255, 255, 40, 40), none = 0;
  SoftwareSurface surface(40, 30);
  DrawMarks(surface, *entry, TMarks{TPivot{0.5, 0.5}, TNineSlice{{2, 1, 3, 1}, {}}}, 2.0);
  EXPECT_EQ(surface.Pixel(8, 7), guide);  // left guide at texture x 4
  EXPECT_EQ(surface.Pixel(9, 7), none);
  EXPECT_EQ(surface.Pixel(22, 8), guide);  // top guide at texture y 4
  EXPECT_EQ(surface.Pixel(22, 9), none);
  for (const auto [x, y] : {std::pair{14, 10}, {12, 8}, {16, 12}}) {
    EXPECT_EQ(surface.Pixel(x, y), middle) << x << "," << y;  // the pivot at texture (7, 5)
  }
  EXPECT_EQ(surface.Pixel(14, 4), Argb(255, 255, 255, 255));  // the cross's core
  EXPECT_EQ(surface.Pixel(14, 3), Argb(255, 0, 0, 0));        // and its outline
  EXPECT_EQ(surface.Pixel(14, 2), none);
  SoftwareSurface bare(40, 30);
  DrawMarks(bare, *entry, TMarks{}, 2.0);
  EXPECT_EQ(bare.Target().ReadPixel(8, 7), none);
}

}  // namespace
}  // namespace tessarin
