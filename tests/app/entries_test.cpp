/*
 * Drives the main window's entry list, canvas, pop-up menu, toolbars and Add Rect dialog through
 * the AppTest fixture. After each action it checks that the sheet, the list rows, the status line,
 * the notices and the undo history agree. EntriesTest supplies helpers: one reads a row's icon by
 * comparing pixels, others change the selection model directly or collect the enabled pop-up
 * items. SelectionTest sends real mouse clicks, keys and drag-and-drop events to the list view,
 * and AddRectTest works the modal Add Rect dialog through a callback registered before the toolbar
 * press opens it. Entries made directly on the sheet are followed by RefreshSheet(1) before rows
 * are read.
 */
#include <QLineEdit>
#include <QMenu>
#include <filesystem>

#include <QMimeData>

#include "app/add_rect_dialog.h"
#include "app/effect_panel.h"
#include "app/command_table.h"
#include "app/entry_list_model.h"
#include "app/icon_strip.h"
#include "app_fixture.h"

namespace tessarin {
namespace {

// Helpers that reach the list and canvas; ClickRow and ClickEmptyList change the list's selection
// model rather than clicking, so they depend on the window reacting to that model's changes.
class EntriesTest : public AppTest {
 protected:
  // The icon index a row of the entry list shows, found by comparing pixels with the strip.
  int RowIcon(TEntryListModel& rows, const QString& strip, int row) {
    // The row's decoration and each strip icon are both rendered at 16 x 16, so plain QImage
    // equality can match them pixel for pixel.
    const QImage shown = rows.index(row).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
    const TIconStrip icons(strip);
    for (int i = 0; i < icons.Count(); ++i) {
      if (icons.Icon(i).pixmap(16, 16).toImage() == shown) return i;
    }
    // -1 when no strip icon matches, which fails any expectation of a real index.
    return -1;
  }
  void ClickRow(int row) {
    // ClearAndSelect makes the row replace any earlier selection, as a plain click would.
    window->EntryList().selectionModel()->select(window->EntryRows().index(row), QItemSelectionModel::ClearAndSelect);
  }
  void ClickEmptyList() { window->EntryList().selectionModel()->clearSelection(); }
  // Right-clicks the entry under texture pixel x, y and returns the enabled state of each pop-up item.
  QStringList PopupFor(int x, int y) {
    // The pointer is moved first so the canvas knows which entry lies under it when the right
    // button is pressed.
    MoveOnCanvas(x, y);
    PressOnCanvas(x, y, Qt::RightButton);
    QStringList enabled;
    // Separators and greyed items are skipped, so the result lists only the items a user could
    // pick, in menu order.
    for (QAction* action : window->PopupMenu().actions()) {
      if (!action->isSeparator() && action->isEnabled()) enabled << action->text();
    }
    // The menu is hidden so the next call starts with it closed.
    window->PopupMenu().hide();
    return enabled;
  }
};

TEST_F(EntriesTest, AddImageLoadsTheChosenFilesInOrderAndReportsThoseThatFail) {
  const std::string b = WritePicture("b.png", 10, 10), a = WritePicture("a.png", 20, 20);
  // Four chosen paths: b, a file that does not exist, a, and b again.
  requesters.fileLists.push_back({b, dir.File("missing.png"), a, b});
  Press(window->ListToolbarSlots()[0]);
  EXPECT_EQ(requesters.requests.back(),
            (ScriptedRequesters::Request{"Open Gfx Files", "Gfx Files:png,jpg,jpeg,bmp;All Files:*", false, ""}));
  // The paths keep their chosen order, the missing file is skipped, and the second b becomes b_2
  // because the name b is already taken.
  EXPECT_EQ(Rows(window->EntryRows()), "b a b_2");
  EXPECT_EQ(notices.messages,
            (Messages{{"Could not load: " + dir.File("missing.png") + " (No such file or directory)", false}}));
  // Every added entry is packed once adding ends.
  for (const auto& entry : Sheet().rectList) EXPECT_EQ(entry->packed, 1) << entry->name;
  EXPECT_TRUE(window->Document().IsModified());

  // Cancelling the requester adds nothing but still packs and refreshes.
  Sheet().rectList.begin()->get()->packed = 0;
  // No file list is queued now, so the requester returns no files, as a cancel would.
  Press(window->ListToolbarSlots()[0]);
  EXPECT_EQ(Rows(window->EntryRows()), "b a b_2");
  EXPECT_EQ(Sheet().rectList.begin()->get()->packed, 1);
}

TEST_F(EntriesTest, FilesThatCannotBeReadAreListedInOneMessageAfterTheGoodOnesAreAdded) {
  // Three kinds of failure: a file that begins like a PNG but is not one, a path that does not
  // exist, and a real PNG cut short.
  const std::string broken = dir.Write("broken.png", "\x89PNG not really"), missing = dir.File("missing.png");
  const std::string cut = WritePicture("cut.png", 6, 6);
  // Removing the last 5 bytes cuts off the end of the image data, which the loader reports as
  // truncated.
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 5);
  requesters.fileLists.push_back({broken, WritePicture("a.png", 4, 4), missing, cut, WritePicture("b.png", 5, 5)});
  Press(window->ListToolbarSlots()[0]);
  EXPECT_EQ(Rows(window->EntryRows()), "a b");
  // All failures share one notice, one line each in the order they were chosen, while the readable
  // a and b are still added.
  EXPECT_EQ(notices.messages, (Messages{{"Could not load: " + broken + " (not a PNG, JPEG or BMP file)\n"
                                         "Could not load: " + missing + " (No such file or directory)\n"
                                         "Could not load: " + cut + " (truncated PNG data)",
                                         false}}));
  // Reading files is one step.
  EXPECT_EQ(window->Action("EDIT_UNDO").text(), "&Undo \"Add Images\"");
}

// The application adds pictures through the same loading as the packer, so a
// nine-patch file gives its inside, its borders and its name without ".9".
TEST_F(EntriesTest, AddImageReadsNinePatchFiles) {
  // A 6 x 5 picture whose 4 x 3 inside is filled; the outer one-pixel ring carries the nine-patch
  // marks.
  TPixmap marked(6, 5, PixelFormat::RGBA8888);
  for (int y = 1; y <= 3; ++y) {
    for (int x = 1; x <= 4; ++x) marked.WritePixel(x, y, 0xFF405060);
  }
  // The marks fall on inside column 1 and inside row 1, leaving 1 column and 1 row before the
  // stretch and 2 columns and 1 row after it, the values the expected slice holds.
  marked.WritePixel(2, 0, 0xFF000000);
  marked.WritePixel(0, 2, 0xFF000000);
  const std::string path = dir.NewFile("button.9.png");
  ASSERT_TRUE(WritePng(marked, path, 5));
  requesters.fileLists.push_back({path});
  Press(window->ListToolbarSlots()[0]);
  EXPECT_EQ(Rows(window->EntryRows()), "button");
  const RectPtr button = Sheet().FindName("button");
  // The marker ring is stripped, so the entry is only the 4 x 3 inside.
  EXPECT_EQ(std::pair(button->w, button->h), std::pair(4, 3));
  EXPECT_EQ(button->nineSlice, (TNineSlice{{1, 1, 2, 1}, std::nullopt}));
  EXPECT_EQ(notices.messages, Messages{});
}

TEST_F(EntriesTest, RowsShowTheKindAndPlacedIcons) {
  AddPicture("big", 300, 10);  // wider than the texture: not placed
  AddPicture("pic", 8, 8);
  // A Create without an image gives a spacer, shown with the RECT icon.
  RectPtr gap = Sheet().Create("gap", 4, 4, -10, -10);
  RectPtr root = AddPicture("root", 8, 8);
  RectPtr frame = AddPicture("frame", 8, 8);
  TSheet::LinkFrame(root, frame);
  // Entries made directly on the sheet reach the rows only after RefreshSheet(1).
  window->RefreshSheet(1);
  TEntryListModel& rows = window->EntryRows();
  ASSERT_EQ(Rows(rows), "big pic gap root frame");
  // Each index is the kind's base icon plus 1 for a placed entry; big keeps the bare IMAGE icon
  // because it is wider than the texture and so is not placed.
  const int expected[] = {TRect::IMAGE, TRect::IMAGE + 1, TRect::RECT + 1, TRect::ANIMROOT + 1, TRect::ANIMFRAME + 1};
  // The entry list draws from treeicons2.png; the frame list below uses treeicons.png.
  for (int row = 0; row < 5; ++row) EXPECT_EQ(RowIcon(rows, "treeicons2.png", row), expected[row]) << row;

  // Selecting the root fills the frame list with it and its frames, with the placed icon.
  ClickRow(3);
  EXPECT_EQ(Rows(window->FrameRows()), "root frame");
  // In the frame list's strip, index 1 is the icon shown for the placed frame.
  EXPECT_EQ(RowIcon(window->FrameRows(), "treeicons.png", 1), 1);
  // A selected frame leaves the frame list as it was; a plain entry shows itself alone.
  ClickRow(4);
  EXPECT_EQ(Rows(window->FrameRows()), "root frame");
  ClickRow(0);
  EXPECT_EQ(Rows(window->FrameRows()), "big");
  EXPECT_EQ(RowIcon(window->FrameRows(), "treeicons.png", 0), 0);
}

TEST_F(EntriesTest, SelectingInTheListMarksTheEntryAndWritesItsStatus) {
  RectPtr wide = AddPicture("wide", 300, 48);
  RectPtr hero = AddPicture("hero", 32, 48);
  window->RefreshSheet(1);
  ClickRow(0);
  // An entry that is not placed shows -,- for its position; wide is 300 pixels across and does not
  // fit the texture.
  EXPECT_EQ(Status(), "wide  -  X,Y: -,-  WxH: 300,48  Undo: 0");
  EXPECT_EQ(wide->selected, 1);
  ClickRow(1);
  EXPECT_EQ(Status(), "hero  -  X,Y: 0,0  WxH: 32,48  Undo: 0");
  // Selecting another row clears the selected flag of the entry chosen before.
  EXPECT_EQ(wide->selected, 0);
  EXPECT_EQ(hero->selected, 1);
  EXPECT_EQ(TMainWindow::SelectedRow(window->EntryList()), 1);
  ClickEmptyList();
  // Clearing the list's selection clears the sheet's flag as well.
  EXPECT_EQ(hero->selected, 0);
}

TEST_F(EntriesTest, LeftClickOnTheCanvasSelectsTheEntryAndItsRow) {
  AddPicture("a", 20, 20);
  RectPtr b = AddPicture("b", 20, 20);
  window->RefreshSheet(1);
  // Texture pixel coordinates 5 pixels inside b's placed rectangle.
  PressOnCanvas(b->x + 5, b->y + 5, Qt::LeftButton);
  EXPECT_EQ(b->selected, 1);
  EXPECT_EQ(TMainWindow::SelectedRow(window->EntryList()), 1);
  // A click where no entry lies changes nothing.
  PressOnCanvas(200, 200, Qt::LeftButton);
  EXPECT_EQ(b->selected, 1);
  EXPECT_EQ(TMainWindow::SelectedRow(window->EntryList()), 1);
}

TEST_F(EntriesTest, PopupItemsFollowTheKindOfTheEntryUnderThePointer) {
  RectPtr gap = Sheet().Create("gap", 10, 10, -10, -10);
  RectPtr pic = AddPicture("pic", 10, 10);
  RectPtr root = AddPicture("root", 10, 10);
  RectPtr frame = AddPicture("frame", 10, 10);
  TSheet::LinkFrame(root, frame);
  RectPtr loaded = Sheet().Load(WritePicture("loaded.png", 10, 10));
  // The Undo item appears only once PushUndo has given the entry a step. Reload appears only for
  // this entry, which was loaded from a file.
  loaded->PushUndo();
  window->RefreshSheet(1);
  // Each right-click lands 5 pixels inside the entry's placed rectangle.
  auto at = [&](const RectPtr& e) { return PopupFor(e->x + 5, e->y + 5); };
  // A spacer offers only Remove, a root gets Detach All, a frame gets Detach, and a plain picture
  // gets Attach and both Split items.
  EXPECT_EQ(at(gap), QStringList({"Remove"}));
  EXPECT_EQ(at(pic), QStringList({"Attach", "Split, Auto Attach", "Split", "Duplicate", "Remove"}));
  EXPECT_EQ(at(root), QStringList({"Detach All", "Duplicate", "Remove"}));
  EXPECT_EQ(at(frame), QStringList({"Detach", "Duplicate", "Remove"}));
  EXPECT_EQ(at(loaded), QStringList({"Attach", "Split, Auto Attach", "Split", "Duplicate", "Undo", "Reload", "Remove"}));
  // The last right-click left loaded as the entry that the pop-up commands work on.
  EXPECT_EQ(window->Commands().PopupEntry(), loaded);

  // Where no entry lies no menu opens, and the pop-up entry stays.
  MoveOnCanvas(250, 250);
  PressOnCanvas(250, 250, Qt::RightButton);
  EXPECT_FALSE(window->PopupMenu().isVisible());
  EXPECT_EQ(window->Commands().PopupEntry(), loaded);
}

TEST_F(EntriesTest, PopupCommandsActOnTheEntryOfTheMenu) {
  RectPtr pic = AddPicture("pic", 10, 12);
  window->RefreshSheet(1);
  // The menu is opened and hidden again; the entry under 5, 5 stays the target of the POP_ actions
  // triggered afterwards.
  PopupFor(5, 5);
  window->Action("POP_DUPLICATE").trigger();
  EXPECT_EQ(Rows(window->EntryRows()), "pic pic_2");
  // Undo gives back the picture and its size.
  ImagePtr before = pic->img;
  // PushUndo stores the current picture and size before they are replaced, so POP_UNDO can bring
  // back the same image pointer and 10 x 12.
  pic->PushUndo();
  pic->img = TImage::FromPixmap(Solid(20, 20, 0xFF000000));
  pic->w = pic->h = 20;
  PopupFor(5, 5);
  window->Action("POP_UNDO").trigger();
  EXPECT_EQ(pic->img, before);
  EXPECT_EQ(pic->w, 10);
  EXPECT_EQ(pic->h, 12);
  // Remove acts on pic, still the pop-up entry, and leaves its duplicate.
  window->Action("POP_REMOVE").trigger();
  EXPECT_EQ(Rows(window->EntryRows()), "pic_2");
}

TEST_F(EntriesTest, RemoveMoveAndSortWorkOnTheSelectedRow) {
  AddPicture("small", 4, 4);
  AddPicture("large", 30, 30);
  AddPicture("middle", 10, 10);
  window->RefreshSheet(1);
  Press(window->BottomToolbarSlots()[0]);  // nothing selected: nothing moves
  EXPECT_EQ(Rows(window->EntryRows()), "small large middle");
  ClickRow(2);
  // BottomToolbarSlots()[0] is Move Up: middle swaps with large, and the selection follows it to
  // row 1.
  Press(window->BottomToolbarSlots()[0]);
  EXPECT_EQ(Rows(window->EntryRows()), "small middle large");
  EXPECT_EQ(TMainWindow::SelectedRow(window->EntryList()), 1);
  Press(window->BottomToolbarSlots()[0]);
  Press(window->BottomToolbarSlots()[0]);  // already first
  EXPECT_EQ(Rows(window->EntryRows()), "middle small large");
  EXPECT_EQ(TMainWindow::SelectedRow(window->EntryList()), 0);
  ClickRow(2);
  // BottomToolbarSlots()[1] is Move Down.
  Press(window->BottomToolbarSlots()[1]);  // already last
  EXPECT_EQ(Rows(window->EntryRows()), "middle small large");

  // Sort uses the combo's mode, which the sheet keeps as sortMode; with mode 1 the rows come out
  // 30, 10, then 4 pixels wide.
  window->SortCombo().setCurrentIndex(1);
  Press(window->BottomToolbarSlots()[3]);
  EXPECT_EQ(Rows(window->EntryRows()), "large middle small");
  EXPECT_EQ(Sheet().sortMode, 1);

  ClickRow(1);
  // ListToolbarSlots()[4] removes the selected row, small.
  Press(window->ListToolbarSlots()[4]);
  EXPECT_EQ(Rows(window->EntryRows()), "large small");
}

TEST_F(EntriesTest, ListCommandsAreGreyedWhenTheSelectionGivesThemNothingToDo) {
  auto enabled = [this] {
    std::string states;
    // One character per action, 1 for enabled and 0 for greyed, in this fixed order.
    for (const char* id : {"EDIT_DELETE", "MOVE_UP", "MOVE_DOWN", "SORT"}) {
      states += window->Action(id).isEnabled() ? '1' : '0';
    }
    return states;
  };
  EXPECT_EQ(enabled(), "0000");  // an empty sheet
  for (const char* name : {"a", "b", "c"}) AddPicture(name, 4, 4);
  window->RefreshSheet(1);
  // With rows but no selection only Sort has something to do.
  EXPECT_EQ(enabled(), "0001");
  const struct {
    int row;
    const char* states;  // Delete, Move Up, Move Down, Sort
  } cases[] = {{0, "1011"}, {1, "1111"}, {2, "1101"}};
  for (const auto& c : cases) {
    ClickRow(c.row);
    EXPECT_EQ(enabled(), c.states) << "row " << c.row;
  }
  ClickEmptyList();
  EXPECT_EQ(enabled(), "0001");
  // The toolbar's button is the same action as the menu's item.
  ClickRow(2);
  // After c moves from row 2 to row 1 all four are enabled, so the states are updated after a
  // move, not only after a click.
  Press(window->BottomToolbarSlots()[0]);
  EXPECT_EQ(enabled(), "1111");
  // The toolbar slot and the menu action are compared by address, so they are one QAction.
  EXPECT_EQ(window->ListToolbarSlots()[4], &window->Action("EDIT_DELETE"));
}

// Clicks and keys on the entry list as the user gives them.
class SelectionTest : public EntriesTest {
 protected:
  // Clicks the centre of the row's rectangle on the viewport, so the view's own rules for Shift
  // and Ctrl apply.
  void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QListView& list = window->EntryList();
    const QPoint at = list.visualRect(window->EntryRows().index(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, at);
  }
  std::string SelectedNames() {
    std::string names;
    // Names in the order the window returns its selected entries.
    for (const auto& entry : window->SelectedEntries()) names += entry->name;
    return names;
  }
  // The names of the entries the sheet calls selected, which the canvas frames.
  std::string MarkedNames() {
    std::string names;
    // Names of the entries whose selected flag is set, in sheet order.
    for (const auto& entry : Sheet().rectList) names += entry->selected ? entry->name : "";
    return names;
  }
  std::string Order() {
    std::string names;
    // The sheet's entry order, checked against the list after moves.
    for (const auto& entry : Sheet().rectList) names += entry->name;
    return names;
  }
  // Drops the selected rows of the entry list at the upper edge of row (the row count: below the last).
  void DropSelectedAt(int row) {
    QListView& list = window->EntryList();
    const QModelIndexList dragged = list.selectionModel()->selectedRows();
    // The model packs the dragged rows into mime data; the unique_ptr frees it after both events
    // have used it.
    std::unique_ptr<QMimeData> data(window->EntryRows().mimeData(dragged));
    const int rows = window->EntryRows().rowCount();
    const QRect last = list.visualRect(window->EntryRows().index(rows - 1));
    // Inside a row the point lies 1 pixel below its top edge so the drop goes above it; for row
    // equal to the row count it lies 8 pixels below the last row, in empty space, which appends.
    const QPoint at = row < rows ? list.visualRect(window->EntryRows().index(row)).topLeft() + QPoint(4, 1)
                                 : last.bottomLeft() + QPoint(4, 8);
    // A drop goes where the drag entered.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
  }
  void AddFive() {
    // Five 8 x 8 pictures named a to e, in rows 0 to 4.
    for (const char* name : {"a", "b", "c", "d", "e"}) AddPicture(name, 8, 8);
    window->RefreshSheet(1);
  }
};

TEST_F(SelectionTest, ShiftAndCtrlSelectSeveralEntriesForTheListAndTheCanvas) {
  AddFive();
  Click(1);
  // Shift extends from the anchor at row 1 to row 3, taking in b, c and d.
  Click(3, Qt::ShiftModifier);
  EXPECT_EQ(SelectedNames(), "bcd");
  EXPECT_EQ(MarkedNames(), "bcd");
  EXPECT_EQ(Status(), "3 entries selected");
  // Ctrl toggles c out, leaving b and d.
  Click(2, Qt::ControlModifier);
  EXPECT_EQ(MarkedNames(), "bd");
  EXPECT_EQ(Rows(window->FrameRows()), "d");  // the last selected, as the canvas lights it
  Click(0);
  EXPECT_EQ(MarkedNames(), "a");
  // A plain click replaces the selection, and a single entry gets the detailed status again.
  EXPECT_EQ(Status(), "a  -  X,Y: 0,0  WxH: 8,8  Undo: 0");
  // Shift+Down twice extends from a over b and c.
  QTest::keyClick(&window->EntryList(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&window->EntryList(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(MarkedNames(), "abc");
  // Ctrl+click on the canvas adds an entry to the selection or takes it out, in the list too.
  for (const char* name : {"e", "b"}) {
    const RectPtr entry = Sheet().FindName(name);
    // Ctrl+click adds e and removes b, which the Shift keys had selected.
    QTest::mouseClick(&Canvas(), Qt::LeftButton, Qt::ControlModifier, QPoint(entry->x + 1, entry->y + 1));
  }
  EXPECT_EQ(MarkedNames(), "ace");
  EXPECT_EQ(SelectedNames(), "ace");
  EXPECT_EQ(Status(), "3 entries selected");
}

TEST_F(SelectionTest, DeleteAndMovesActOnEverySelectedEntryAsOneStep) {
  AddFive();
  Click(1);
  Click(3, Qt::ControlModifier);
  // b and d each move down one: b passes c and d passes e, giving acbed.
  Press(window->BottomToolbarSlots()[1]);  // Move Down
  EXPECT_EQ(Order(), "acbed");
  EXPECT_EQ(SelectedNames(), "bd");
  Press(window->BottomToolbarSlots()[0]);  // Move Up
  // The first Move Up returns to abcde; the second moves b to row 0 and d to row 2, giving badce.
  Press(window->BottomToolbarSlots()[0]);
  EXPECT_EQ(Order(), "badce");
  EXPECT_FALSE(window->Action("MOVE_UP").isEnabled());  // b is first
  EXPECT_EQ(window->Document().UndoName(), "Move Up");
  // One undo takes back only the second Move Up, giving abcde because the first had already
  // reversed Move Down, and b and d stay selected.
  window->Action("EDIT_UNDO").trigger();
  EXPECT_EQ(Order(), "abcde");
  EXPECT_EQ(SelectedNames(), "bd");

  // Delete removes b and d as one step; one undo brings both back in place and still selected.
  Press(window->ListToolbarSlots()[4]);  // Delete
  EXPECT_EQ(Rows(window->EntryRows()), "a c e");
  EXPECT_EQ(window->Document().UndoName(), "Remove");
  window->Action("EDIT_UNDO").trigger();
  EXPECT_EQ(Order(), "abcde");
  EXPECT_EQ(SelectedNames(), "bd");
}

TEST_F(SelectionTest, DraggingRowsReordersTheSheetAsOneStep) {
  AddFive();
  Click(3);
  Click(4, Qt::ShiftModifier);
  // Dropping d and e above row 1 puts them between a and b.
  DropSelectedAt(1);
  EXPECT_EQ(Order(), "adebc");
  EXPECT_EQ(SelectedNames(), "de");
  EXPECT_EQ(window->Document().UndoName(), "Move");
  Click(0);
  // Only a is selected now; the drop below the last row moves it to the end.
  DropSelectedAt(5);  // below the last row
  EXPECT_EQ(Order(), "debca");
  window->Action("EDIT_UNDO").trigger();
  // Two undos, one for each drag.
  window->Action("EDIT_UNDO").trigger();
  EXPECT_EQ(Order(), "abcde");
}

TEST_F(SelectionTest, TheFilterShowsTheMatchingRowsAndDropsTheHiddenOnesFromTheSelection) {
  for (const char* name : {"hero_walk", "hero_run", "tree", "Hero_idle"}) AddPicture(name, 8, 8);
  window->RefreshSheet(1);
  Click(0);
  Click(2, Qt::ShiftModifier);
  // The filter ignores case: HERO matches Hero_idle too.
  QTest::keyClicks(&window->EntryFilter(), "HERO");
  auto shown = [this] {
    std::string names;
    for (int row = 0; row < window->EntryRows().rowCount(); ++row) {
      // Rows map one to one to the model's Entries; filtered rows are hidden in the view, not
      // removed from the model.
      const RectPtr& entry = window->EntryRows().Entries()[static_cast<size_t>(row)];
      if (!window->EntryList().isRowHidden(row)) names += entry->name + " ";
    }
    return names;
  };
  EXPECT_EQ(shown(), "hero_walk hero_run Hero_idle ");
  // tree was inside the Shift range but is now hidden, so it leaves the selection.
  EXPECT_EQ(MarkedNames(), "hero_walkhero_run");
  // The filter holds across changes of the sheet.
  AddPicture("hero_jump", 8, 8);
  AddPicture("rock", 8, 8);
  window->RefreshSheet(1);
  // Rows rebuilt by RefreshSheet are filtered again: hero_jump shows and rock stays hidden.
  EXPECT_EQ(shown(), "hero_walk hero_run Hero_idle hero_jump ");
  window->EntryFilter().clear();
  EXPECT_EQ(shown(), "hero_walk hero_run tree Hero_idle hero_jump rock ");
}

// Whatever the command, the list, the sheet's mark (the canvas) and the Set list agree afterwards.
TEST_F(SelectionTest, TheSelectionOutlivesSortDetachExportAndAPageChange) {
  RectPtr root = AddPicture("root", 6, 6), a = AddPicture("a", 20, 20), b = AddPicture("b", 4, 4);
  TSheet::LinkFrame(root, a);
  TSheet::LinkFrame(root, b);
  AddPicture("big", 30, 30);
  window->RefreshSheet(1);
  const struct {
    const char* command;
    std::function<void()> run;
  } cases[] = {
      {"Sort", [&] { Press(window->BottomToolbarSlots()[3]); }},
      {"Detach", [&] {
         // The right-click makes b the pop-up entry; the menu is then hidden and Detach runs on b.
         MoveOnCanvas(b->x + 1, b->y + 1);
         PressOnCanvas(b->x + 1, b->y + 1, Qt::RightButton);
         window->PopupMenu().hide();
         window->Action("POP_DETACH").trigger();
       }},
      {"Export", [&] {
         TExportSettings settings = window->Document().ExportSettings();
         settings.output = dir.File("sheet.png");
         settings.format = "tessimage";
         window->Document().SetExportSettings("Settings", settings);
         window->Action("MENU_EXPORT").trigger();
         // The export must have written its file before the selection is compared.
         ASSERT_EQ(Status().rfind("File Saved: ", 0), 0u) << Status();
       }},
      {"Page", [&] {
         // root, a and b fit a 32 x 32 texture but big does not, so multipack gives a second page
         // to switch to.
         window->Document().SetTexture("Size", {32, 32, 0});
         TExportSettings settings = window->Document().ExportSettings();
         settings.atlas.multipack = true;
         window->Document().SetExportSettings("Pages", settings);
         window->PageBox().setValue(2);
       }},
  };
  for (const auto& c : cases) {
    // Each case first selects root by a real click at its current row, since an earlier case may
    // have moved it.
    Click(Sheet().FindIndex(root));
    c.run();
    // Queued events run so that any deferred refresh happens before the checks.
    QApplication::processEvents();
    EXPECT_EQ(SelectedNames(), "root") << c.command;
    EXPECT_EQ(MarkedNames(), "root") << c.command;
    // The frame list still starts with root, so it was rebuilt from the same selection.
    EXPECT_EQ(window->FrameRows().Entries().front(), root) << c.command;
  }
}

TEST_F(SelectionTest, AnEffectRunsOverEverySelectedEntryAsOneStep) {
  RectPtr root = AddPicture("root", 10, 8), frame = AddPicture("frame", 6, 6), other = AddPicture("other", 4, 4);
  Sheet().Create("gap", 4, 4, -10, -10);
  TSheet::LinkFrame(root, frame);
  window->RefreshSheet(1);
  Click(0);
  Click(3, Qt::ShiftModifier);  // root, its frame, other and the spacer
  ChooseEffect("TSizeFilter");
  window->Commands().CurrentEffect()->ApplyButton().click();
  EXPECT_EQ(notices.messages, Messages{});  // the spacer is passed over
  const auto sizes = [&] {
    return std::to_string(root->w) + " " + std::to_string(frame->w) + " " + std::to_string(other->w);
  };
  // Each width grew by 4 exactly once: frame is selected itself and also belongs to the selected
  // root, yet it was not resized twice.
  EXPECT_EQ(sizes(), "14 10 8");  // the frame grew once, with its root
  // A single undo step on frame confirms it was changed only once.
  EXPECT_EQ(frame->undo.size(), 1u);
  // One undo restores all three widths, so the effect was one step.
  window->Action("EDIT_UNDO").trigger();
  EXPECT_EQ(sizes(), "10 6 4");
}

class AddRectTest : public EntriesTest {
 protected:
  // Opens Add Spacer, lets fill() work the dialog, and returns once it closed.
  void AddSpacer(const std::function<void(TAddRectDialog&)>& fill) {
    // The callback is registered before the press, because the dialog is modal and the press
    // returns only after it closes.
    OnNextModal([fill](QWidget& modal) { fill(static_cast<TAddRectDialog&>(modal)); });
    // ListToolbarSlots()[1] opens Add Rect.
    Press(window->ListToolbarSlots()[1]);
  }
  static void Type(QLineEdit& field, const QString& text) { QTest::keyClicks(&field, text); }
  // Return in the name field acts as the dialog's OK.
  static void Ok(TAddRectDialog& dialog) { QTest::keyClick(&dialog.NameField(), Qt::Key_Return); }
};

TEST_F(AddRectTest, OkAddsASpacerWithTheDialogColour) {
  requesters.colors.push_back(RequestedColor{1, 2, 3});
  AddSpacer([&](TAddRectDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Add Rect");
    // Opening the dialog asks for no colour; only the swatch click below does.
    EXPECT_EQ(requesters.colorRequests.size(), 0u);
    // The click asks the requester, which answers with the queued 1, 2, 3.
    QTest::mouseClick(&dialog.Swatch(), Qt::LeftButton);
    EXPECT_EQ(requesters.colorRequests.back().r, 145);
    Type(dialog.NameField(), "props/gap-1");
    Type(dialog.WidthField(), "8");
    Type(dialog.HeightField(), "6");
    Ok(dialog);
  });
  RectPtr gap = Sheet().FindName("props/gap-1");
  ASSERT_NE(gap, nullptr);
  EXPECT_EQ(gap->w, 8);
  EXPECT_EQ(gap->h, 6);
  EXPECT_EQ(gap->packed, 1);
  // The chosen components are stored on the entry as floats with the same values.
  EXPECT_EQ(gap->color.r, 1.0f);
  EXPECT_EQ(gap->color.b, 3.0f);
  // The next opening starts empty, with the colour chosen last; a taken name gets a suffix.
  AddSpacer([&](TAddRectDialog& dialog) {
    EXPECT_EQ(dialog.NameField().text(), "");
    // Green component 2 is the colour chosen in the first opening.
    EXPECT_EQ(dialog.Swatch().GetColor()[1], 2);
    Type(dialog.NameField(), "props/gap-1");
    Type(dialog.WidthField(), "2");
    Type(dialog.HeightField(), "2");
    Ok(dialog);
  });
  EXPECT_EQ(Rows(window->EntryRows()), "props/gap-1 props/gap-1_2");
}

TEST_F(AddRectTest, KeyFiltersAndValidationKeepTheDialogOpen) {
  AddSpacer([&](TAddRectDialog& dialog) {
    // OK on empty fields gives the first "Fields must be entered." notice.
    Ok(dialog);
    // The name field drops the space and the dot as they are typed.
    Type(dialog.NameField(), "_ga p-1./");
    EXPECT_EQ(dialog.NameField().text(), "_gap-1/");
    // The width field keeps only digits: -1.5x2 becomes 152.
    Type(dialog.WidthField(), "-1.5x2");
    EXPECT_EQ(dialog.WidthField().text(), "152");
    Type(dialog.HeightField(), "0");
    // A height of 0 gives the second "Fields must be entered." notice, so 0 counts as empty.
    Ok(dialog);
    // Backspace clears the 0 before 3 is typed; the next OK is refused because the name starts
    // with _.
    QTest::keyClick(&dialog.HeightField(), Qt::Key_Backspace);
    Type(dialog.HeightField(), "3");
    Ok(dialog);
    dialog.NameField().setText("gap");
    // 16385 is one past the limit of 16384 named in the notice.
    dialog.WidthField().setText("16385");
    Ok(dialog);
    // After four refused OKs the dialog is still open; reject closes it so AddSpacer can return.
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
  });
  EXPECT_EQ(notices.messages, (Messages{{"Fields must be entered.", false},
                                        {"Fields must be entered.", false},
                                        {"Name must start with a letter.", false},
                                        {"Width and height can be at most 16384.", false}}));
  // No refused OK added an entry.
  EXPECT_EQ(Sheet().rectList.Count(), 0);
}

}  // namespace
}  // namespace tessarin
