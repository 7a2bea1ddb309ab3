/*
 * Checks undo and redo of each document command through the window. The fixture opens five
 * pictures and links two of them as frames of "walk"; each case then makes one step. The
 * parameterized test compares the saved project bytes and texture settings before the step, after
 * it, after Ctrl+Z, after Ctrl+Shift+Z, and after Ctrl+Z followed by Ctrl+Y. The other cases cover
 * New and Save, deleting an entry chosen on the canvas, which widgets pass editing keys to the
 * document, Save As naming and the modified mark, and the history panel.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <iterator>

#include "app/command_table.h"
#include "app/effect_panel.h"
#include "app/effects_window.h"
#include "app/history_panel.h"
#include "app/split_dialog.h"
#include "app_fixture.h"
#include "files/project_file.h"

namespace tessarin {
namespace {

// The sheet "walk" (frames "walk1", "walk2"), "tree" and "rock", read from
// files, with a clean history: each case makes one step through the window.
class UndoTest : public AppTest {
 public:
  UndoTest() {
    const std::vector<std::string> files = {WritePicture("walk.png", 12, 9), WritePicture("walk1.png", 12, 9, 0xFF00FF00),
                                            WritePicture("walk2.png", 12, 9, 0xFF0000FF), WritePicture("tree.png", 30, 5),
                                            WritePicture("rock.png", 7, 21, 0xFF808080)};
    window->Commands().OpenPaths(files);
    // Linking the frames and refreshing add no history step: the history list later shows only
    // "Add Images" before the steps of its own test.
    for (const char* frame : {"walk1", "walk2"}) TSheet::LinkFrame(Entry("walk"), Entry(frame));
    window->RefreshSheet(1);
  }

  RectPtr Entry(const std::string& name) { return Sheet().FindName(name); }
  void Select(const std::string& name) {
    // ClearAndSelect replaces the selection, while SelectAlso uses Select to add to it.
    window->EntryList().selectionModel()->select(window->EntryRows().index(Sheet().FindIndex(Entry(name))),
                                                 QItemSelectionModel::ClearAndSelect);
  }
  // Adds the entry to the selection, as a Ctrl+click does.
  void SelectAlso(const std::string& name) {
    window->EntryList().selectionModel()->select(window->EntryRows().index(Sheet().FindIndex(Entry(name))),
                                                 QItemSelectionModel::Select);
  }
  void Popup(const std::string& name, const std::string& item) {
    const RectPtr entry = Entry(name);
    MoveOnCanvas(entry->x + 1, entry->y + 1);
    PressOnCanvas(entry->x + 1, entry->y + 1, Qt::RightButton);
    window->PopupMenu().hide();
    window->Action(item).trigger();
    // The pop-up took the activation; a user's next key goes to the window again.
    window->activateWindow();
    // Fails the case if the window does not become active again.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The offscreen platform does not give the activation back after a dialog,
    // and a window that is not active takes no shortcut.
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), static_cast<Qt::Key>(key), modifiers);
  }
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes, so any byte-level change counts.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The project file of the sheet as it stands, and the texture settings.
  std::string Saved() {
    const std::string path = dir.File("check.tsp");
    EXPECT_TRUE(SaveProjectFile(Sheet(), path).complete);
    const TTextureSettings& texture = window->Document().Texture();
    // The texture settings are added as "|WxH+spacing", for example "|256x256+1", so a change to
    // the texture size or spacing changes the string.
    return FileBytes(path) + "|" + std::to_string(texture.width) + "x" + std::to_string(texture.height) + "+" +
           std::to_string(texture.spacing);
  }
  void ApplyEffect(const char* name) {
    Select("walk");
    ChooseEffect(name);
    window->Commands().CurrentEffect()->ApplyButton().click();
  }
};

struct UndoCase {
  const char* step;
  std::function<void(UndoTest&)> make;
  // Does nothing by default. A case sets it when its step needs an earlier step as part of its
  // starting state.
  std::function<void(UndoTest&)> prepare = [](UndoTest&) {};
};

class EveryCommandTest : public UndoTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(EveryCommandTest, CtrlZGivesBackTheSavedBytesAndRedoTheChange) {
  // Prepare runs before "before" is taken, so Ctrl+Z below undoes only the step made by make.
  GetParam().prepare(*this);
  const std::string before = Saved();
  GetParam().make(*this);
  const std::string after = Saved();
  // A step that saved nothing new would make the undo comparison prove nothing.
  ASSERT_NE(after, before);
  // The undo item names the step, for example &Undo "Remove".
  EXPECT_EQ(window->Action("EDIT_UNDO").text(), QString("&Undo \"%1\"").arg(GetParam().step));
  Key(Qt::Key_Z, Qt::ControlModifier);
  // Compared as a truth value: the bytes would fill the screen.
  EXPECT_TRUE(Saved() == before);
  EXPECT_EQ(window->Action("EDIT_REDO").text(), QString("&Redo \"%1\"").arg(GetParam().step));
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Saved() == after);
  Key(Qt::Key_Z, Qt::ControlModifier);
  // Ctrl+Y must redo in the same way as Ctrl+Shift+Z.
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(Saved() == after);
}

const UndoCase kCommands[] = {
    {"Add Images", [](UndoTest& t) {
       t.requesters.fileLists.push_back({t.WritePicture("new.png", 5, 5)});
       // The queued file list answers the requester opened by slot 0, Add Image.
       AppTest::Press(t.window->ListToolbarSlots()[0]);
     }},
    {"Remove", [](UndoTest& t) {
       t.Select("walk");
       t.Key(Qt::Key_Delete);
     }},
    {"Remove", [](UndoTest& t) { t.Popup("walk1", "POP_REMOVE"); }},
    {"Remove", [](UndoTest& t) {
       t.Select("walk1");
       t.SelectAlso("rock");
       t.Key(Qt::Key_Delete);
     }},
    {"Move Up", [](UndoTest& t) {
       t.Select("walk2");
       t.SelectAlso("rock");
       AppTest::Press(t.window->BottomToolbarSlots()[0]);
     }},
    {"Duplicate", [](UndoTest& t) { t.Popup("tree", "POP_DUPLICATE"); }},
    {"Reload", [](UndoTest& t) {
       // Rewriting rock.png at 9 x 4 gives Reload a different picture, so the saved bytes change.
       t.WritePicture("rock.png", 9, 4, 0xFFFFFFFF);
       t.Popup("rock", "POP_RELOAD");
     }},
    {"Move Down", [](UndoTest& t) {
       t.Select("walk");
       AppTest::Press(t.window->BottomToolbarSlots()[1]);
     }},
    {"Sort", [](UndoTest& t) {
       // Index 1 is "Longest Side", and slot 3 is Sort Rects.
       t.window->SortCombo().setCurrentIndex(1);
       AppTest::Press(t.window->BottomToolbarSlots()[3]);
     }},
    {"Split And Attach", [](UndoTest& t) {
       AppTest::OnNextModal([](QWidget& modal) {
         auto& dialog = static_cast<TSplitDialog&>(modal);
         // The 30 x 5 tree splits into 3 cells of 10 x 5.
         dialog.WidthBox().setEditText("10");
         dialog.HeightBox().setEditText("5");
         for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
           if (button->text() == "Ok") button->click();
         }
       });
       t.Popup("tree", "POP_SPLITATTACH");
     }},
    {"Attach", [](UndoTest& t) {
       t.Select("walk");
       t.Popup("tree", "POP_ATTACH");
     }},
    {"Detach", [](UndoTest& t) { t.Popup("walk1", "POP_DETACH"); }},
    {"Detach All", [](UndoTest& t) { t.Popup("walk", "POP_DETACHALL"); }},
    {"Move Frame Down", [](UndoTest& t) {
       t.Select("walk");
       // Frame row 1 is walk1, since row 0 is the root; moving it down swaps it with walk2.
       t.window->FrameList().selectionModel()->select(t.window->FrameRows().index(1), QItemSelectionModel::ClearAndSelect);
       AppTest::Press(t.window->FrameToolbarSlots()[1]);
     }},
    {"Apply Effect", [](UndoTest& t) { t.ApplyEffect("TSizeFilter"); }},
    {"Undo Picture", [](UndoTest& t) { t.Popup("walk", "POP_UNDO"); },
     [](UndoTest& t) { t.ApplyEffect("TSizeFilter"); }},
    {"Texture Size", [](UndoTest& t) { AppTest::Enter(t.window->WidthCombo(), "64"); }},
    {"Spacing", [](UndoTest& t) { AppTest::Enter(t.window->SpacingCombo(), "3"); }},
    {"Smallest That Fits", [](UndoTest& t) { t.window->Action("MENU_SMALLESTFIT").trigger(); }},
};

// Each entry of kCommands runs the test once, as a case of its own.
INSTANTIATE_TEST_SUITE_P(Commands, EveryCommandTest, ::testing::ValuesIn(kCommands));

TEST_F(UndoTest, NewThenSaveAsksForAPathAndLeavesThePreviousProjectAlone) {
  const std::string project = dir.File("a.tsp");
  requesters.answers.push_back(project);
  window->Action("MENU_SAVEPROJECTAS").trigger();
  const std::string saved = FileBytes(project);
  // Any yes/no question that New asks is answered yes.
  notices.answer = true;
  window->Action("MENU_NEW").trigger();
  EXPECT_EQ(Title(), "Quorrel's Tessarin");
  EXPECT_FALSE(window->isWindowModified());
  window->Commands().OpenPaths({WritePicture("other.png", 3, 3)});
  requesters.answers.push_back("");  // the user cancels the requester
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(requesters.requests.back().title, "Save Project");
  // The new untitled project did not write over a.tsp.
  EXPECT_TRUE(FileBytes(project) == saved);
  EXPECT_TRUE(window->isWindowModified());
}

TEST_F(UndoTest, DeleteUndoRedoOfAnEntryChosenOnTheCanvasAndSavingAfterTheLastUndo) {
  const std::string project = dir.File("p.tsp");
  requesters.answers.push_back(project);
  window->Action("MENU_SAVEPROJECTAS").trigger();
  const std::string bytes = FileBytes(project);
  const RectPtr tree = Entry("tree");
  // A left press on the canvas selects the entry, so Delete removes it.
  PressOnCanvas(tree->x + 1, tree->y + 1, Qt::LeftButton);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Entry("tree"), nullptr);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Entry("tree"), tree);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Entry("tree"), nullptr);
  Key(Qt::Key_Z, Qt::ControlModifier);
  // The project has a path, so Ctrl+S saves to p.tsp without asking; after the last undo, the
  // bytes match the first save.
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(FileBytes(project) == bytes);
}

TEST_F(UndoTest, EditingKeysReachTheDocumentFromTheEffectsWindowButNotFromATextField) {
  Select("tree");
  TEffectsWindow& effects = window->EffectsWindow();
  effects.show();
  // With the Effects window active, Delete and the undo keys still reach the document.
  QApplication::setActiveWindow(&effects);
  QComboBox& combo = effects.EffectCombo();
  combo.setFocus();
  QTest::keyClick(&combo, Qt::Key_Delete);
  EXPECT_EQ(Entry("tree"), nullptr);
  QTest::keyClick(&combo, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(Entry("tree"), nullptr);
  QTest::keyClick(&combo, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Entry("tree"), nullptr);
  effects.hide();

  QApplication::setActiveWindow(window.get());
  QLineEdit& field = *window->WidthCombo().lineEdit();
  field.setFocus();
  field.selectAll();
  QTest::keyClicks(&field, "12");
  // In a text field, Ctrl+Z undoes the typed text only; the document's removal of tree stays.
  QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(field.text(), "12");  // the field's own undo
  EXPECT_EQ(Entry("tree"), nullptr);
  // Moves the cursor to the end without selecting, so Delete removes nothing and Ctrl+Shift+Z is
  // the field's redo; the document's undo item still names "Remove".
  field.end(false);
  QTest::keyClick(&field, Qt::Key_Delete);
  QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Entry("tree"), nullptr);
  EXPECT_EQ(window->Action("EDIT_UNDO").text(), "&Undo \"Remove\"");
}

TEST_F(UndoTest, SaveAsAddsTheExtensionAndTheModifiedMarkFollowsTheHistory) {
  // The path has no extension, so ".tsp" is added.
  requesters.answers.push_back(dir.File("proj1"));
  window->Action("MENU_SAVEPROJECTAS").trigger();
  EXPECT_EQ(Title(), "Quorrel's Tessarin: " + dir.File("proj1.tsp"));
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_FALSE(window->Action("EDIT_DELETE").isEnabled());
  Select("tree");
  EXPECT_TRUE(window->Action("EDIT_DELETE").isEnabled());
  Key(Qt::Key_Delete);
  // The deleted entry was the selection, so Delete is greyed again afterwards.
  EXPECT_FALSE(window->Action("EDIT_DELETE").isEnabled());
  EXPECT_TRUE(window->isWindowModified());
  Key(Qt::Key_Z, Qt::ControlModifier);
  // Undoing back to the saved step clears the modified mark.
  EXPECT_FALSE(window->isWindowModified());
  // A failed save keeps the path the project had.
  requesters.answers.push_back(dir.File("no/such/folder/p.tsp"));
  window->Action("MENU_SAVEPROJECTAS").trigger();
  EXPECT_EQ(Title(), "Quorrel's Tessarin: " + dir.File("proj1.tsp"));
  EXPECT_EQ(Status(), "File Not Saved!");
}

TEST_F(UndoTest, TheHistoryListGoesBackAndForthToTheStepClicked) {
  THistoryPanel& history = window->HistoryPanel();
  EXPECT_TRUE(history.isHidden());
  // Ctrl+H shows the history panel, and the second Ctrl+H below hides it.
  Key(Qt::Key_H, Qt::ControlModifier);
  ASSERT_TRUE(history.isVisible());
  Enter(window->WidthCombo(), "512");
  Enter(window->SpacingCombo(), "3");
  QListWidget& steps = history.Steps();
  const auto rows = [&steps] {
    QStringList texts;
    for (int row = 0; row < steps.count(); ++row) texts << steps.item(row)->text();
    return texts.join("|");
  };
  const auto click = [&steps](int row) {
    QTest::mouseClick(steps.viewport(), Qt::LeftButton, Qt::NoModifier, steps.visualItemRect(steps.item(row)).center());
  };
  const auto greyed = [&steps, &history](int row) {
    // Undone steps are drawn in the palette's disabled text colour.
    return steps.item(row)->foreground().color() == history.palette().color(QPalette::Disabled, QPalette::Text);
  };
  EXPECT_EQ(rows(), "(start)|Add Images|Texture Size|Spacing");
  // The current row is the last step done; row 0, "(start)", is the state before any step.
  EXPECT_EQ(steps.currentRow(), 3);

  // Clicking row 1 undoes to just after Add Images: the default 256, 256, 1 texture with five
  // entries.
  click(1);
  EXPECT_EQ(window->Document().Texture(), (TTextureSettings{256, 256, 1}));
  EXPECT_EQ(Sheet().rectList.Count(), 5);
  EXPECT_EQ(window->Action("EDIT_REDO").text(), "&Redo \"Texture Size\"");
  EXPECT_EQ(rows(), "(start)|Add Images|Texture Size|Spacing");
  EXPECT_TRUE(greyed(2) && greyed(3));
  EXPECT_FALSE(greyed(1));
  click(3);
  EXPECT_EQ(window->Document().Texture(), (TTextureSettings{512, 256, 3}));
  click(0);
  EXPECT_TRUE(Sheet().rectList.Empty());
  EXPECT_FALSE(window->isWindowModified());
  // Undoing by key shows in the list too, and a new step drops the undone ones.
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(steps.currentRow(), 1);
  Enter(window->HeightCombo(), "64");
  EXPECT_EQ(rows(), "(start)|Add Images|Texture Size");
  Key(Qt::Key_H, Qt::ControlModifier);
  EXPECT_TRUE(history.isHidden());
}

}  // namespace
}  // namespace tessarin
