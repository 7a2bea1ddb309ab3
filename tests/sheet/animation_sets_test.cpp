/*
 * Checks how frames are attached to, detached from and reordered in the animations of a TSheet.
 * Each test links entries with TSheet::LinkFrame or AttachFrame, then checks the result through
 * Links, through each entry's Status and through the notices the operations recorded. The refusal
 * test builds a fresh sheet for each refused operation and expects at most one notice and
 * unchanged links.
 */
#include "sheet/animation_sets.h"

#include <gtest/gtest.h>

#include <vector>

#include "sheet_fixture.h"

namespace tessarin {
namespace {

using Messages = std::vector<RecordingNotices::Message>;

// Every image is a blank 2 x 2 RGBA8888 pixmap; only names and links matter here.
RectPtr AddImage(TSheet& sheet, const std::string& name) {
  return sheet.CreateFromImage(TImage::FromPixmap(TPixmap(2, 2, PixelFormat::RGBA8888)), name, 0);
}

// Every entry in sheet order, with "<root" after a frame and "(frames)" after a
// root, so that both sides of every link show: "r(f) f<r".
std::string Links(const TSheet& sheet) {
  // For example, hero with frames x and a gives "hero(x,a) x<hero a<hero". Entries follow rectList
  // and frames follow the root's aList, so the two orders can be told apart.
  std::string text;
  for (const auto& entry : sheet.rectList) {
    text += (text.empty() ? "" : " ") + entry->name;
    if (const RectPtr root = entry->Parent()) text += "<" + root->name;
    if (entry->aList.Empty()) continue;
    std::string frames;
    for (const auto& frame : entry->aList) frames += (frames.empty() ? "" : ",") + frame->name;
    text += "(" + frames + ")";
  }
  return text;
}

class AnimationSetsTest : public SheetTest {
 protected:
  // hero with the frames x, y and z, in that order.
  RectPtr AddSet() {
    // Links with LinkFrame directly, so no selection is needed and no notice is recorded.
    const RectPtr hero = AddImage(sheet, "hero");
    for (const char* name : {"x", "y", "z"}) TSheet::LinkFrame(hero, AddImage(sheet, name));
    return hero;
  }
};

using Operation = bool (*)(TSheet&, const RectPtr&);

// Each refusal on the sheet a, b and the set r with its frame f: the notice of
// the first check that applies, and no change. Where two checks apply, the
// case shows which comes first.
TEST(AnimationSetRefusalsTest, FirstApplyingCheckShowsItsNoticeAndNothingChanges) {
  // The flag is set only on the internal-error notices.
  const Messages itself = {{"Cannot attach to itself.", false}};
  const Messages noSelection = {{"Cannot attach: No frame selected.", false}};
  const Messages selectedIsFrame = {{"Cannot attach: Selected is already part of another animation.", false}};
  const Messages notAFrame = {{"Cannot detach: This image is not part of an animation.", false}};
  // Attaching null with nothing selected reports "itself", since a null entry equals the null
  // selection and that check comes first. Detaching all of null records no notice at all.
  const struct {
    const char* label;
    Operation operation;
    std::string selected;  // empty: nothing selected
    std::string entry;     // empty: null
    Messages notices;
  } cases[] = {
      {"attach a to a", AttachFrame, "a", "a", itself},
      {"attach f to f", AttachFrame, "f", "f", itself},
      {"attach null, nothing selected", AttachFrame, "", "", itself},
      {"attach a, nothing selected", AttachFrame, "", "a", noSelection},
      {"attach f, nothing selected", AttachFrame, "", "f", noSelection},
      {"attach a to f", AttachFrame, "f", "a", selectedIsFrame},
      {"attach null to f", AttachFrame, "f", "", selectedIsFrame},
      {"attach r to f", AttachFrame, "f", "r", selectedIsFrame},
      {"attach null to a", AttachFrame, "a", "", {{"Cannot attach: internal error", true}}},
      {"attach f to a", AttachFrame, "a", "f",
       {{"Cannot attach: This frame is already part of another animation.", false}}},
      {"attach r to a", AttachFrame, "a", "r",
       {{"Cannot attach: This frame is the root of another animation.", false}}},
      {"detach null", DetachFrame, "", "", {{"Cannot detach: internal error", true}}},
      {"detach a", DetachFrame, "", "a", notAFrame},
      {"detach r", DetachFrame, "", "r", notAFrame},
      {"detach all of null", DetachAllFrames, "", "", {}},
      {"detach all of f", DetachAllFrames, "", "f",
       {{"Cannot detach all: This image is not the root of an animation.", false}}},
      {"detach all of a", DetachAllFrames, "", "a", {{"Cannot detach all: There are no frames to detach.", false}}},
  };
  // A fresh sheet for each case, so no refusal can see the selection or links of an earlier one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingNotices notices;
    TSheet sheet(notices, 7);
    AddImage(sheet, "a");
    AddImage(sheet, "b");
    const RectPtr r = AddImage(sheet, "r");
    TSheet::LinkFrame(r, AddImage(sheet, "f"));
    if (!c.selected.empty()) sheet.FindName(c.selected)->selected = 1;
    // An empty entry name passes null.
    EXPECT_FALSE(c.operation(sheet, c.entry.empty() ? nullptr : sheet.FindName(c.entry)));
    EXPECT_EQ(notices.messages, c.notices);
    // Every refusal leaves both sides of every link as they were.
    EXPECT_EQ(Links(sheet), "a b r(f) f<r");
  }
}

// Each attach goes to the single selected entry and appends to its frame list; the notices must
// stay empty.
TEST_F(AnimationSetsTest, FramesAttachToTheSelectedEntryInTheOrderAttached) {
  const RectPtr hero = AddImage(sheet, "hero");
  for (const char* name : {"x", "y", "z"}) AddImage(sheet, name);
  hero->selected = 1;
  for (const char* name : {"x", "y", "z"}) EXPECT_TRUE(AttachFrame(sheet, sheet.FindName(name))) << name;
  EXPECT_EQ(Links(sheet), "hero(x,y,z) x<hero y<hero z<hero");
  EXPECT_EQ(hero->Status(), TRect::ANIMROOT);
  EXPECT_EQ(sheet.FindName("y")->Status(), TRect::ANIMFRAME);
  EXPECT_EQ(notices.messages, Messages{});
}

// Attaching to a root with frames appends after z. A plain spacer entry becomes a root of its own.
// ClearSelected leaves gap as the only selected entry before b attaches. rectList keeps a and b
// after gap; only their links change.
TEST_F(AnimationSetsTest, AnExistingRootOrASpacerTakesTheFrameAtItsEnd) {
  AddSet()->selected = 1;
  const RectPtr gap = sheet.Create("gap", 3, 3, -10, -10);
  const RectPtr a = AddImage(sheet, "a"), b = AddImage(sheet, "b");
  EXPECT_TRUE(AttachFrame(sheet, a));
  sheet.ClearSelected();
  gap->selected = 1;
  EXPECT_TRUE(AttachFrame(sheet, b));
  EXPECT_EQ(Links(sheet), "hero(x,y,z,a) x<hero y<hero z<hero gap(b) a<hero b<gap");
  EXPECT_EQ(gap->Status(), TRect::ANIMROOT);
}

// A detached frame stays in the sheet as a plain entry, and the remaining frames keep their order.
TEST_F(AnimationSetsTest, DetachingKeepsTheEntriesAndTheOtherFramesOrder) {
  AddSet();
  EXPECT_TRUE(DetachFrame(sheet, sheet.FindName("y")));
  EXPECT_EQ(Links(sheet), "hero(x,z) x<hero y z<hero");
  EXPECT_TRUE(DetachAllFrames(sheet, sheet.FindName("hero")));
  EXPECT_EQ(Links(sheet), "hero x y z");
  EXPECT_EQ(notices.messages, Messages{});
}

// A root whose last frame leaves goes back to IMAGE, as does the frame.
TEST_F(AnimationSetsTest, DetachingTheOnlyFrameLeavesTwoImages) {
  const RectPtr root = AddImage(sheet, "root"), frame = AddImage(sheet, "frame");
  TSheet::LinkFrame(root, frame);
  EXPECT_TRUE(DetachFrame(sheet, frame));
  EXPECT_EQ(Links(sheet), "root frame");
  EXPECT_EQ(root->Status(), TRect::IMAGE);
  EXPECT_EQ(frame->Status(), TRect::IMAGE);
}

// Moving returns 1 when a frame changes place and 0 at either end. Traced: up z gives x,z,y; down
// x gives z,x,y; down z twice gives x,z,y and then x,y,z; a third down z gives 0.
TEST_F(AnimationSetsTest, FramesMoveOnePlaceAndStopAtTheEnds) {
  const RectPtr hero = AddSet();
  const RectPtr x = sheet.FindName("x"), y = sheet.FindName("y"), z = sheet.FindName("z");
  EXPECT_EQ(MoveFrameUp(x), 0);
  EXPECT_EQ(MoveFrameDown(z), 0);
  EXPECT_EQ(Links(sheet), "hero(x,y,z) x<hero y<hero z<hero");
  EXPECT_EQ(MoveFrameUp(z), 1);
  EXPECT_EQ(Links(sheet), "hero(x,z,y) x<hero y<hero z<hero");
  EXPECT_EQ(MoveFrameDown(x), 1);
  EXPECT_EQ(Links(sheet), "hero(z,x,y) x<hero y<hero z<hero");
  EXPECT_EQ(MoveFrameDown(z), 1);
  EXPECT_EQ(MoveFrameDown(z), 1);
  EXPECT_EQ(MoveFrameDown(z), 0);
  EXPECT_EQ(Links(sheet), "hero(x,y,z) x<hero y<hero z<hero");
  // Only frames move.
  EXPECT_EQ(MoveFrameUp(hero), 0);
  EXPECT_EQ(MoveFrameDown(hero), 0);
  EXPECT_EQ(MoveFrameUp(nullptr), 0);
  // Reordering frames changes only aList, never the entries' order in the sheet.
  EXPECT_EQ(Names(), "hero x y z");
  EXPECT_EQ(notices.messages, Messages{});
}

}  // namespace
}  // namespace tessarin
