/*
 * Checks the frame preview helpers against a sheet fixture. AnimationFrames turns any member of an
 * animation into the whole set, root first. A lone entry gives itself and a null pointer gives
 * nothing. DrawFramePreview paints one entry in the middle of a checkerboard on a software
 * surface, for a picture and for a coloured spacer alike.
 */
#include <gtest/gtest.h>

#include "platform/software_surface.h"
#include "sheet/frame_preview.h"
#include "sheet_fixture.h"

namespace tessarin {
namespace {

using FramePreviewTest = SheetTest;

std::string NamesOf(const std::vector<RectPtr>& entries) {
  std::string names;
  for (const auto& entry : entries) names += (names.empty() ? "" : " ") + entry->name;
  return names;
}

TEST_F(FramePreviewTest, AnimationPlaysTheWholeSetInFrameOrder) {
  RectPtr root = AddPicture("walk", 4, 4);
  // walk2 is added before walk1 and linked after it, yet the frames come out as walk1 then walk2,
  // so neither the adding order nor the linking order decides.
  RectPtr second = AddPicture("walk2", 4, 4), first = AddPicture("walk1", 4, 4);
  TSheet::LinkFrame(root, first);
  TSheet::LinkFrame(root, second);
  RectPtr single = AddPicture("single", 4, 4);
  EXPECT_EQ(NamesOf(AnimationFrames(root)), "walk walk1 walk2");
  EXPECT_EQ(NamesOf(AnimationFrames(second)), "walk walk1 walk2");
  EXPECT_EQ(NamesOf(AnimationFrames(single)), "single");
  EXPECT_TRUE(AnimationFrames(nullptr).empty());
}

// A 4 x 2 picture in a 40 x 20 area starts at ((40 - 4) / 2, (20 - 2) / 2) = (18, 9), so surface
// (21, 10) holds picture pixel (3, 1).
TEST_F(FramePreviewTest, PictureIsCentredOnTheCheckerboard) {
  RectPtr picture = AddPicture("p", 4, 2, 9);
  SoftwareSurface surface(40, 20);
  DrawFramePreview(surface, *picture, 40, 20);
  EXPECT_EQ(surface.Pixel(18, 9), Argb(255, 0, 0, 9));
  EXPECT_EQ(surface.Pixel(21, 10), Argb(255, 3, 1, 9));
  EXPECT_EQ(surface.Pixel(0, 0), Argb(255, 180, 180, 205));
  EXPECT_EQ(surface.Pixel(16, 0), Argb(255, 225, 225, 245));

  // A 2 x 2 spacer starts at (19, 9), so (18, 9) just left of it still shows the light
  // checkerboard colour.
  RectPtr gap = sheet.Create("gap", 2, 2, -10, -10);
  gap->DoColor(7, 8, 9);
  DrawFramePreview(surface, *gap, 40, 20);
  EXPECT_EQ(surface.Pixel(19, 9), Argb(255, 7, 8, 9));
  EXPECT_EQ(surface.Pixel(18, 9), Argb(255, 225, 225, 245));
}

}  // namespace
}  // namespace tessarin
