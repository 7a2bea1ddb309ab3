/*
 * Checks how an effect is applied to a sheet's entries: which requests are refused with a notice,
 * how a selected root runs over its frames and then itself, and how each changed picture's former
 * image is stacked for undo. A growing test effect records the source width of every pass, which
 * shows the order and number of passes. The size filter shows cuts that would leave no pixels
 * being refused before anything is stacked.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "effect_images.h"
#include "effects/apply_effect.h"
#include "effects/size_filter.h"
#include "sheet/sheet_fixture.h"

namespace tessarin {
namespace {

// Grows every picture by one pixel a pass and records the source width of each pass.
class GrowingEffect final : public TEffect<GrowingEffect> {
 public:
  static constexpr std::string_view CLASSNAME = "GrowingEffect";

  std::string Description() const override { return "grows"; }
  void Filter(int, int) override {}
  // Each pass outputs an image one pixel wider and taller than its source, and an Apply runs two
  // passes, so 4 x 3 becomes 6 x 5.
  void PostFilter() override {
    passWidths.push_back(w);
    newpm = TPixmap(w + 1, h + 1, currentpm.Format());
  }

  // Shared by every Apply within one test, so widths pile up in call order.
  std::vector<int> passWidths;
};

class ApplyEffectTest : public SheetTest {
 protected:
  // The sizes of the entries as "w x h" texts.
  static std::string SizeOf(const RectPtr& entry) { return std::to_string(entry->w) + "x" + std::to_string(entry->h); }

  GrowingEffect effect;
};

TEST_F(ApplyEffectTest, NothingOrASpacerSelectedIsReported) {
  const RectPtr picture = AddPicture("picture", 2, 2);
  const RectPtr spacer = sheet.Create("spacer", 4, 4, -10, -10);
  EXPECT_FALSE(ApplyEffect(sheet, effect));
  spacer->selected = 1;
  EXPECT_FALSE(ApplyEffect(sheet, effect));
  EXPECT_FALSE(ApplyEffectTo(sheet, nullptr, effect));
  // All three refusals give the same notice with false as its second field, and none runs a pass
  // or stacks a picture.
  EXPECT_EQ(notices.messages, (std::vector<RecordingNotices::Message>(3, {"No rect select.", false})));
  EXPECT_TRUE(effect.passWidths.empty());
  EXPECT_TRUE(picture->undo.empty());
}

TEST_F(ApplyEffectTest, SelectedPictureIsReplacedAndTheOldOneStacked) {
  const RectPtr other = AddPicture("other", 5, 5);
  const RectPtr picture = AddPicture("picture", 4, 3);
  picture->selected = 1;
  const ImagePtr before = picture->img;

  EXPECT_TRUE(ApplyEffect(sheet, effect));
  EXPECT_EQ(SizeOf(picture), "6x5");
  EXPECT_EQ(picture->img->Width(), 6);
  ASSERT_EQ(picture->undo.size(), 1u);
  EXPECT_EQ(picture->undo.front(), before);
  // The stacked image is the untouched original, whose pixel (3, 2) still holds the fixture's
  // colour for that place.
  EXPECT_EQ(PixelAt(before, 3, 2), Argb(255, 3, 2, 0));
  EXPECT_EQ(SizeOf(other), "5x5");
  EXPECT_TRUE(other->undo.empty());
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(ApplyEffectTest, AnimationRootRunsOverItsFramesThenItself) {
  const RectPtr root = AddPicture("root", 4, 1);
  const RectPtr first = AddPicture("first", 2, 1);
  const RectPtr second = AddPicture("second", 3, 1);
  const RectPtr spacerFrame = sheet.Create("gap", 7, 7, -10, -10);
  TSheet::LinkFrame(root, second);
  TSheet::LinkFrame(root, spacerFrame);
  TSheet::LinkFrame(root, first);
  const ImagePtr rootBefore = root->img;
  root->selected = 1;

  EXPECT_TRUE(ApplyEffect(sheet, effect));
  // second (3 wide) gives 3 and 4, the spacer frame is skipped, first gives 2 and 3, and the root
  // gives 4 and 5, so frames run in the order they were linked.
  EXPECT_EQ(effect.passWidths, (std::vector<int>{3, 4, 2, 3, 4, 5}));  // frame order, then the root
  EXPECT_EQ(SizeOf(second) + " " + SizeOf(first) + " " + SizeOf(root) + " " + SizeOf(spacerFrame), "5x3 4x3 6x3 7x7");
  EXPECT_EQ(first->undo.size(), 1u);
  EXPECT_EQ(second->undo.size(), 1u);
  EXPECT_EQ(root->undo.size(), 1u);
  // A spacer holds no picture, and its 7 x 7 size is left as it was.
  EXPECT_EQ(spacerFrame->img, nullptr);
  EXPECT_TRUE(notices.messages.empty());

  // Popping the root's stack restores only the root; its frames keep their grown sizes.
  root->PopUndo();
  EXPECT_EQ(root->img, rootBefore);
  EXPECT_EQ(SizeOf(root) + " " + SizeOf(first) + " " + SizeOf(second), "4x1 4x3 5x3");
}

TEST_F(ApplyEffectTest, SpacerRootRunsOverItsPictureFramesOnly) {
  const RectPtr root = sheet.Create("root", 9, 9, -10, -10);
  const RectPtr frame = AddPicture("frame", 2, 2);
  TSheet::LinkFrame(root, frame);
  root->selected = 1;
  EXPECT_TRUE(ApplyEffect(sheet, effect));
  // The spacer root keeps its 9 x 9 size and stacks nothing, while its picture frame grows by two
  // each way.
  EXPECT_EQ(SizeOf(frame) + " " + SizeOf(root), "4x4 9x9");
  EXPECT_TRUE(root->undo.empty());

  // A spacer frame selected on its own is left as it is, without a notice.
  root->selected = 0;
  const RectPtr spacerFrame = sheet.Create("gap", 3, 3, -10, -10);
  TSheet::LinkFrame(root, spacerFrame);
  spacerFrame->selected = 1;
  EXPECT_TRUE(ApplyEffect(sheet, effect));
  EXPECT_EQ(SizeOf(spacerFrame), "3x3");
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(ApplyEffectTest, SizeZeroLeavesThePictureAsItWas) {
  const RectPtr picture = AddPicture("picture", 3, 2);
  TSizeFilter size;
  size.multiplier = 0;
  // Multiplier zero still counts as an applied change, so one image is stacked even though the
  // pixels keep the fixture's (x, y) colours.
  EXPECT_TRUE(ApplyEffectTo(sheet, picture, size));
  EXPECT_EQ(SizeOf(picture), "3x2");
  EXPECT_EQ(picture->undo.size(), 1u);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(picture->img, x, y), Argb(255, x, y, 0));
  }
}

TEST_F(ApplyEffectTest, CutThatWouldLeaveNoPixelsIsRefusedBeforeTheUndoStep) {
  const struct {
    int multiplier, w, h;
    const char* after;  // size after the Apply, or the notice
  } cases[] = {
      {-1, 5, 8, "1x4"},
      {-1, 4, 8, "TSizeFilter: the picture of p (4 x 8) is too small to cut 2 pixels from every edge."},
      {-1, 8, 4, "TSizeFilter: the picture of p (8 x 4) is too small to cut 2 pixels from every edge."},
      {-2, 9, 9, "1x1"},
      {-2, 9, 8, "TSizeFilter: the picture of p (9 x 8) is too small to cut 4 pixels from every edge."},
  };
  // A negative multiplier m cuts 2|m| pixels from every edge, so each side must be longer than
  // 4|m|: 5 x 8 at -1 becomes 1 x 4, while 4 x 8 would end 0 wide and is refused.
  for (const auto& c : cases) {
    sheet.Clear();
    notices.messages.clear();
    const RectPtr picture = AddPicture("p", c.w, c.h);
    const ImagePtr before = picture->img;
    TSizeFilter size;
    size.multiplier = c.multiplier;
    // A refusal still returns true; it shows only as the notice, the unchanged image and the empty
    // stack.
    EXPECT_TRUE(ApplyEffectTo(sheet, picture, size));
    if (notices.messages.empty()) {
      EXPECT_EQ(SizeOf(picture), c.after);
      EXPECT_EQ(picture->undo.size(), 1u);
    } else {
      EXPECT_EQ(notices.messages, (std::vector<RecordingNotices::Message>{{c.after, false}}));
      EXPECT_EQ(picture->img, before);
      EXPECT_TRUE(picture->undo.empty());
      EXPECT_EQ(SizeOf(picture), std::to_string(c.w) + "x" + std::to_string(c.h));
    }
  }
}

TEST_F(ApplyEffectTest, RefusedFrameDoesNotStopTheOthers) {
  const RectPtr root = AddPicture("root", 6, 6);
  const RectPtr small = AddPicture("small", 3, 6);
  TSheet::LinkFrame(root, small);
  root->selected = 1;
  TSizeFilter size;
  size.multiplier = -1;
  // The 6 x 6 root becomes 2 x 2, while the 3-wide frame is refused with its own notice, and the
  // Apply still succeeds.
  EXPECT_TRUE(ApplyEffect(sheet, size));
  EXPECT_EQ(notices.messages, (std::vector<RecordingNotices::Message>{
                                  {"TSizeFilter: the picture of small (3 x 6) is too small to cut 2 pixels from every edge.", false}}));
  EXPECT_EQ(SizeOf(small) + " " + SizeOf(root), "3x6 2x2");
  EXPECT_TRUE(small->undo.empty());
  EXPECT_EQ(root->undo.size(), 1u);
}

}  // namespace
}  // namespace tessarin
