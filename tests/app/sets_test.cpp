/*
 * Checks attaching entries as frames of a set, moving frames within a set, splitting a picture
 * into cells, and playing a set as an animation, all through the main window's pop-up menu, frame
 * toolbar and dialogs. The helpers select rows in the entry and frame lists by model index. Popup
 * points at the entry on the canvas and right-presses there, so the menu acts on that entry; it
 * then hides the menu and triggers the item's action directly. SplitTest queues a handler for the
 * next modal dialog before opening it, because the dialog blocks until it is closed.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/animation_player.h"
#include "app/command_table.h"
#include "app/split_dialog.h"
#include "app_fixture.h"

namespace tessarin {
namespace {

class SetsTest : public AppTest {
 protected:
  void SelectEntry(const RectPtr& entry) {
    // The row is the entry's position in the sheet, found with FindIndex; ClearAndSelect leaves it
    // as the only selected row.
    window->EntryList().selectionModel()->select(window->EntryRows().index(Sheet().FindIndex(entry)),
                                                 QItemSelectionModel::ClearAndSelect);
  }
  // Opens the pop-up menu on the entry and chooses the item.
  void Popup(const RectPtr& entry, const std::string& item) {
    // The point one pixel inside the entry's top-left corner lies on the entry, so the menu's
    // items apply to it.
    MoveOnCanvas(entry->x + 1, entry->y + 1);
    PressOnCanvas(entry->x + 1, entry->y + 1, Qt::RightButton);
    window->PopupMenu().hide();
    window->Action(item).trigger();
    // Runs pending events so the command's effects are in place before the caller checks them.
    QApplication::processEvents();
  }
  static std::string FrameNames(const RectPtr& root) {
    std::string names;
    // Joins the names of root's frames in aList order with single spaces, for example "a b"; the
    // result is empty when there are no frames.
    for (const auto& frame : root->aList) names += (names.empty() ? "" : " ") + frame->name;
    return names;
  }
  void SelectFrameRow(int row) {
    window->FrameList().selectionModel()->select(window->FrameRows().index(row), QItemSelectionModel::ClearAndSelect);
  }
};

TEST_F(SetsTest, AttachDetachAndDetachAllFromThePopupMenu) {
  RectPtr root = AddPicture("root", 8, 8), a = AddPicture("a", 8, 8), b = AddPicture("b", 8, 8);
  window->RefreshSheet(1);
  // Attaching needs a selected entry as its target; without one, the command only reports the
  // problem and nothing changes.
  Popup(a, "POP_ATTACH");  // nothing selected yet
  EXPECT_EQ(notices.messages, (Messages{{"Cannot attach: No frame selected.", false}}));
  SelectEntry(a);
  Popup(a, "POP_ATTACH");  // the selected entry itself
  EXPECT_EQ(notices.messages.back().text, "Cannot attach to itself.");
  EXPECT_FALSE(window->Document().IsModified());
  SelectEntry(root);
  // With root selected, the pop-up on a and then on b attaches each of them to root, in that
  // order.
  Popup(a, "POP_ATTACH");
  Popup(b, "POP_ATTACH");
  EXPECT_EQ(FrameNames(root), "a b");
  // The frame list shows the root first, then its frames.
  EXPECT_EQ(Rows(window->FrameRows()), "root a b");
  EXPECT_TRUE(window->Document().IsModified());

  Popup(a, "POP_DETACH");
  EXPECT_EQ(FrameNames(root), "b");
  EXPECT_EQ(a->Parent(), nullptr);
  Popup(root, "POP_DETACHALL");
  EXPECT_TRUE(root->aList.Empty());
  EXPECT_EQ(b->Parent(), nullptr);
}

TEST_F(SetsTest, MoveFrameUpAndDownKeepTheMovedFrameSelected) {
  RectPtr root = AddPicture("root", 8, 8);
  // The frame rows are 0 root, 1 f1, 2 f2, 3 f3.
  for (const char* name : {"f1", "f2", "f3"}) TSheet::LinkFrame(root, AddPicture(name, 8, 8));
  window->RefreshSheet(1);
  SelectEntry(root);
  const auto& buttons = window->FrameToolbarSlots();
  // Row 3 is f3. Button 0 (Move Frame Up) swaps it with f2, and the selection follows it to row 2.
  SelectFrameRow(3);
  Press(buttons[0]);
  EXPECT_EQ(FrameNames(root), "f1 f3 f2");
  EXPECT_EQ(Rows(window->FrameRows()), "root f1 f3 f2");
  EXPECT_EQ(TMainWindow::SelectedRow(window->FrameList()), 2);
  SelectFrameRow(1);  // the first frame cannot go further up
  Press(buttons[0]);
  EXPECT_EQ(FrameNames(root), "f1 f3 f2");
  EXPECT_EQ(TMainWindow::SelectedRow(window->FrameList()), 1);
  // Row 1 still holds f1. Button 1 (Move Frame Down) swaps it with f3, giving "f3 f1 f2" with row
  // 2 selected.
  Press(buttons[1]);
  EXPECT_EQ(FrameNames(root), "f3 f1 f2");
  EXPECT_EQ(TMainWindow::SelectedRow(window->FrameList()), 2);
  // The buttons are greyed where they would move nothing.
  const struct {
    int row;
    bool up, down;
  } states[] = {{0, false, false}, {1, false, true}, {2, true, true}, {3, true, false}};
  for (const auto& state : states) {
    SelectFrameRow(state.row);
    EXPECT_EQ(buttons[0]->isEnabled(), state.up) << "row " << state.row;
    EXPECT_EQ(buttons[1]->isEnabled(), state.down) << "row " << state.row;
  }
  SelectFrameRow(0);  // the root row moves nothing
  Press(buttons[1]);
  EXPECT_EQ(FrameNames(root), "f3 f1 f2");
}

class SplitTest : public SetsTest {
 protected:
  // Opens the Split dialog from the pop-up item on the entry, types the sizes and presses
  // Ok; when the dialog stays open after that, cancels it.
  void SplitWith(const RectPtr& entry, const std::string& item, const QString& w, const QString& h) {
    // The handler runs when the dialog opens modally inside Popup. It checks that the width starts
    // at "32", enters both sizes and clicks Ok.
    OnNextModal([w, h](QWidget& modal) {
      auto& dialog = static_cast<TSplitDialog&>(modal);
      EXPECT_EQ(dialog.WidthBox().currentText(), "32");
      dialog.WidthBox().setEditText(w);
      dialog.HeightBox().setEditText(h);
      for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == "Ok") button->click();
      }
      // Without this, an open modal dialog would keep Popup from returning.
      if (dialog.isVisible()) dialog.reject();
    });
    Popup(entry, item);
  }
};

TEST_F(SplitTest, SplitAutoAttachMakesOneSetOfTheWholeCells) {
  RectPtr hero = AddPicture("hero", 64, 48);
  window->RefreshSheet(1);
  // A 64 x 48 picture with 16 x 16 cells gives 4 columns x 3 rows = 12 cells. The first cell,
  // hero_2, becomes the root with the other 11 attached, so the sheet holds hero plus 12 cells =
  // 13 entries.
  SplitWith(hero, "POP_SPLITATTACH", "16", "16");
  RectPtr root = Sheet().FindName("hero_2");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->aList.Count(), 11);
  EXPECT_EQ(Sheet().rectList.Count(), 13);
  EXPECT_EQ(hero->w, 64);  // the source stays
  for (const auto& entry : Sheet().rectList) EXPECT_EQ(entry->packed, 1) << entry->name;
}

TEST_F(SplitTest, SplitLeavesSeparateCellsAndRefusesBadSizes) {
  RectPtr hero = AddPicture("hero", 64, 48);
  window->RefreshSheet(1);
  // A width of 0, and below a height of "x", are both refused with a message, and the sheet is
  // left as it was.
  SplitWith(hero, "POP_SPLIT", "0", "16");
  EXPECT_EQ(notices.messages, (Messages{{"Error with cell sizes.", false}}));
  EXPECT_EQ(Sheet().rectList.Count(), 1);
  SplitWith(hero, "POP_SPLIT", "32", "x");
  EXPECT_EQ(notices.messages.size(), 2u);
  // With 32 x 32 cells, 64 / 32 gives 2 columns and 48 / 32 gives 1 whole row.
  SplitWith(hero, "POP_SPLIT", "32", "32");  // a 64 x 16 strip is dropped: two cells
  EXPECT_EQ(Rows(window->EntryRows()), "hero hero_2 hero_3");
  // A plain Split leaves the cells as separate image entries rather than frames of a set.
  EXPECT_EQ(Sheet().FindName("hero_2")->Status(), TRect::IMAGE);
  // The 64 x 48 cell makes one more entry, giving 4: hero, hero_2, hero_3 and the new cell.
  SplitWith(hero, "POP_SPLIT", "64", "48");  // one cell: nothing to detach, which is said
  EXPECT_EQ(notices.messages.back().text, "Cannot detach all: There are no frames to detach.");
  EXPECT_EQ(Sheet().rectList.Count(), 4);
}

TEST_F(SplitTest, PreviewShowsTheGridAndTheDialogFitsThePicture) {
  // The fill 0xFF102030 reads back in the preview as (16, 32, 48) at (5, 5).
  RectPtr hero = AddPicture("hero", 64, 48, 0xFF102030);
  window->RefreshSheet(1);
  OnNextModal([](QWidget& modal) {
    auto& dialog = static_cast<TSplitDialog&>(modal);
    EXPECT_EQ(dialog.Preview().size(), QSize(64, 48));
    // The whole picture is in sight, and the dialog is no smaller than its controls need.
    EXPECT_EQ(dialog.Preview().visibleRegion().boundingRect(), QRect(0, 0, 64, 48));
    EXPECT_TRUE(dialog.size().expandedTo(dialog.minimumSizeHint()) == dialog.size());
    QImage shown = dialog.Preview().grab().toImage();
    EXPECT_EQ(shown.pixel(32, 5), qRgb(255, 200, 0));  // 48 is no multiple of 32: orange
    EXPECT_EQ(shown.pixel(5, 5), qRgb(16, 32, 48));
    dialog.HeightBox().setEditText("16");
    shown = dialog.Preview().grab().toImage();
    // With a height of 16, 48 splits into 3 whole rows, so the grid is drawn in grey on the column
    // line at x = 32 and on the row line at y = 16.
    EXPECT_EQ(shown.pixel(32, 5), qRgb(60, 60, 60));
    EXPECT_EQ(shown.pixel(5, 16), qRgb(60, 60, 60));
    dialog.reject();
  });
  Popup(hero, "POP_SPLITATTACH");
  // Cancelling the dialog leaves hero as the only entry.
  EXPECT_EQ(Sheet().rectList.Count(), 1);
}

TEST_F(SetsTest, PlayAnimationCyclesTheSetOnATimer) {
  // Slot 3 is Play Animation; slot 2 of the frame toolbar is its separator.
  QAction* play = window->FrameToolbarSlots()[3];
  RectPtr root = AddPicture("walk", 8, 8);
  RectPtr first = AddPicture("walk1", 8, 8), second = AddPicture("walk2", 8, 8);
  TSheet::LinkFrame(root, first);
  TSheet::LinkFrame(root, second);
  window->RefreshSheet(1);
  EXPECT_FALSE(play->isEnabled());  // nothing selected: nothing to play
  // Playing from a frame starts at the set's root, so Shown begins at walk.
  SelectEntry(first);  // a frame plays its whole set
  EXPECT_TRUE(play->isEnabled());
  Press(window->FrameToolbarSlots()[3]);
  TAnimationPlayer& player = window->Commands().AnimationPlayer();
  EXPECT_TRUE(player.isVisible());
  EXPECT_EQ(player.Rate().value(), 10);
  EXPECT_EQ(player.Shown(), root);
  // The caption reads position / count, where the count includes the root, followed by the shown
  // entry's name.
  EXPECT_EQ(player.Caption().text(), "1 / 3: walk");
  // At 60 the timer steps quickly enough for each frame to appear within the 2-second waits below.
  player.Rate().setValue(60);
  QTRY_COMPARE_WITH_TIMEOUT(player.Shown(), first, 2000);
  QTRY_COMPARE_WITH_TIMEOUT(player.Shown(), second, 2000);
  QTRY_COMPARE_WITH_TIMEOUT(player.Shown(), root, 2000);  // and round again

  player.SetPaused(true);
  const RectPtr paused = player.Shown();
  QTest::qWait(100);
  EXPECT_EQ(player.Shown(), paused);
  // The set's new order shows at once.
  root->aList.MoveLinkUp(*root->aList.FindLinkR(second));
  while (player.Shown() != root) player.Step();
  // After walk2 is moved above walk1, the order is walk, walk2, walk1, so the step after the root
  // shows walk2 without restarting the player.
  player.Step();
  EXPECT_EQ(player.Shown(), second);
  player.hide();
}

}  // namespace
}  // namespace tessarin
