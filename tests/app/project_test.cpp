/*
 * Tests of the main window's file commands: New, Save and Save As, closing, Export, Save Image,
 * the texture size combos, files given on the command line, smallest fit, the settings dialog and
 * the recent projects menu. Each test reaches the commands the way a user would, through actions,
 * shortcuts, toolbar slots and combo entry, and the fixture's requesters and notices answer from
 * queues. Paths, choices and save answers must be queued before the command that asks for them.
 * ExportChoosing installs a handler for the Select Format dialog before it runs the export
 * command, so the handler is in place when the dialog opens modally.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "app/command_table.h"
#include "app/select_format_dialog.h"
#include "app/export_settings_dialog.h"
#include "app/settings_dialog.h"
#include "app_fixture.h"
#include "files/descriptor.h"
#include "files/project_file.h"

namespace tessarin {
namespace {

class ProjectTest : public AppTest {
 protected:
  void Run(const std::string& tagName) {
    window->Action(tagName).trigger();
    QApplication::processEvents();
  }
  // Exports after choosing the format of list row `row` in the Select Format
  // dialog, with Export As, which always asks.
  void ExportChoosing(int row, const char* command = "MENU_EXPORTAS") {
    // The handler checks that the dialog opens on row 0, selects the wanted row and clicks the
    // first push button it finds, which is expected to confirm the choice.
    OnNextModal([row](QWidget& modal) {
      auto& dialog = static_cast<TSelectFormatDialog&>(modal);
      EXPECT_EQ(dialog.List().currentRow(), 0);
      dialog.List().setCurrentRow(row);
      dialog.findChildren<QPushButton*>().first()->click();
    });
    Run(command);
  }
};

TEST_F(ProjectTest, NewClearsTheSheetAndResetsTheSizeButKeepsTheSpacing) {
  AddPicture("a", 10, 10);
  Enter(window->WidthCombo(), "512");
  Enter(window->SpacingCombo(), "3");
  window->RefreshSheet(1);
  // Cancel on the save question must keep the picture and the 512 width.
  notices.saveAnswer = Notices::SaveAnswer::Cancel;
  Press(window->MainToolbarSlots()[0]);  // the toolbar runs the menu command
  EXPECT_EQ(notices.questions.size(), 1u);
  EXPECT_EQ(Rows(window->EntryRows()), "a");
  EXPECT_EQ(Area().GetTexWidth(), 512);

  notices.saveAnswer = Notices::SaveAnswer::Discard;
  // Ctrl+N reaches the same command, so a second question is recorded.
  QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(notices.questions.size(), 2u);
  EXPECT_EQ(Rows(window->EntryRows()), "");
  // New resets the width to 256 but keeps the spacing of 3.
  EXPECT_EQ(Area().GetTexWidth(), 256);
  EXPECT_EQ(window->WidthCombo().currentText(), "256");
  EXPECT_EQ(Area().View().atlas.spacing, 3);
  EXPECT_EQ(Title(), "Quorrel's Tessarin");
  // A new document starts with no undo history.
  EXPECT_FALSE(window->Document().CanUndo());
}

TEST_F(ProjectTest, SaveAndReopenShowThePathInTheTitleAndStatusLine) {
  RectPtr root = AddPicture("walk", 8, 8);
  TSheet::LinkFrame(root, AddPicture("walk1", 8, 8));
  Sheet().Create("gap", 4, 4, -10, -10)->DoColor(1, 2, 3);
  window->RefreshSheet(1);
  // Entries added straight to the sheet, not through a command, do not mark the document modified.
  EXPECT_FALSE(window->Document().IsModified());  // made by the test, not by a command

  // No answer is queued, so the path requester returns nothing and the save does not happen.
  Run("MENU_SAVEPROJECT");  // no path yet: asks, and the user cancels
  EXPECT_EQ(Status(), "File Not Saved!");
  EXPECT_EQ(Title(), "Quorrel's Tessarin");
  const std::string path = dir.File("sheet.tsp");
  requesters.answers.push_back(path);
  Run("MENU_SAVEPROJECTAS");
  EXPECT_EQ(Status(), "File Saved: " + path);
  EXPECT_EQ(Title(), "Quorrel's Tessarin: " + path);
  EXPECT_EQ(window->Document().ProjectPath(), path);

  Run("MENU_NEW");
  requesters.answers.push_back(path);
  Run("MENU_OPENPROJECT");
  // The requester records the title it was asked with.
  EXPECT_EQ(requesters.requests.back().title, "Open Project");
  EXPECT_EQ(Rows(window->EntryRows()), "walk walk1 gap");
  EXPECT_EQ(Sheet().FindName("walk1")->Parent(), Sheet().FindName("walk"));
  EXPECT_EQ(Title(), "Quorrel's Tessarin: " + path);
  EXPECT_FALSE(window->Document().IsModified());
  // Opened again and added: the sheet now holds more than the file.
  requesters.answers.push_back(path);
  requesters.openChoices.push_back(OpenChoice::Add);
  Run("MENU_OPENPROJECT");
  // Each name already in the sheet gets a "_2" suffix on the second copy.
  EXPECT_EQ(Rows(window->EntryRows()), "walk walk1 gap walk_2 walk1_2 gap_2");
  EXPECT_TRUE(window->Document().IsModified());
  // Ctrl+S writes to the same file without asking.
  const size_t asked = requesters.requests.size();
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(requesters.requests.size(), asked);
  EXPECT_EQ(Status(), "File Saved: " + path);
  EXPECT_FALSE(window->Document().IsModified());
}

TEST_F(ProjectTest, ClosingWithUnsavedChangesAsksFirst) {
  requesters.fileLists.push_back({WritePicture("a.png", 4, 4)});
  Press(window->ListToolbarSlots()[0]);
  const std::string question = "The project has unsaved changes. Save them before closing?";
  notices.saveAnswer = Notices::SaveAnswer::Cancel;
  // close() returns false while the window refuses to close.
  EXPECT_FALSE(window->close());
  EXPECT_EQ(notices.questions, std::vector<std::string>{question});
  EXPECT_TRUE(window->isVisible());
  // Save on an untitled project asks for a path; a cancelled or failed save keeps the window open.
  notices.saveAnswer = Notices::SaveAnswer::Save;
  // An empty answer stands for a cancelled save requester.
  requesters.answers.push_back("");
  EXPECT_FALSE(window->close());
  // The save fails because the folder does not exist, and the window must stay open.
  requesters.answers.push_back(dir.File("no/such/folder/p.tsp"));
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  const std::string path = dir.File("kept.tsp");
  requesters.answers.push_back(path);
  // A successful save lets the close go through and leaves the file on disk.
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ProjectTest, DiscardClosesWithoutSaving) {
  requesters.fileLists.push_back({WritePicture("a.png", 4, 4)});
  Press(window->ListToolbarSlots()[0]);
  notices.saveAnswer = Notices::SaveAnswer::Discard;
  const size_t asked = requesters.requests.size();
  // Discard means no save requester is shown, so the request count stays the same.
  QTest::keyClick(window.get(), Qt::Key_Escape);  // Exit's accelerator
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(requesters.requests.size(), asked);
}

TEST_F(ProjectTest, ClosingWithNothingToLoseEndsAtOnce) {
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(notices.questions.empty());
}

TEST_F(ProjectTest, ExportWritesThePngAndTheChosenFormat) {
  AddPicture("hero", 8, 8);
  window->RefreshSheet(1);
  // The dialog lists the four formats in the order of their keys, then the
  // formats of today's engines; each row writes its own file.
  const struct {
    int row;
    const char* key;
  } formats[] = {{0, "cocos"},     {1, "dge"},        {2, "monkeyti"}, {3, "tessimage"},
                 {4, "json-hash"}, {5, "json-array"}, {6, "sparrow"},  {7, "libgdx"}};
  for (const auto& format : formats) {
    const std::string png = dir.File(std::string(format.key) + "/sheet.png");
    // A folder per format keeps each format's descriptor and PNG apart.
    std::filesystem::create_directories(dir.File(format.key));
    requesters.answers.push_back(png);
    ExportChoosing(format.row);
    // The descriptor's path depends on the PNG path and the format key.
    const std::string descriptor = DescriptorFileForPng(png, format.key);
    ASSERT_TRUE(std::filesystem::exists(png)) << format.key;
    std::ifstream in(descriptor, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The written descriptor must match what DescriptorText produces for the default 256 x 256
    // texture.
    EXPECT_EQ(written, DescriptorText(Sheet(), png, format.key, {256, 256})) << format.key;
    EXPECT_EQ(Status(), "File Saved: " + png);
  }
  EXPECT_TRUE(notices.messages.empty());

  // Cancelling the format choice writes nothing, and cancelling is no error.
  requesters.answers.push_back(dir.File("cancelled.png"));
  // Rejecting the format dialog cancels the export.
  OnNextModal([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
  QApplication::setActiveWindow(window.get());  // the offscreen platform does not give it back after a dialog
  // Shift+F4 is expected to reach Export As, which asks for the format.
  QTest::keyClick(window.get(), Qt::Key_F4, Qt::ShiftModifier);
  EXPECT_FALSE(std::filesystem::exists(dir.File("cancelled.png")));
  // Neither the image nor a descriptor is written after the cancel.
  EXPECT_FALSE(std::filesystem::exists(dir.File("cancelled.tsi")));
  EXPECT_TRUE(notices.messages.empty());
}

// Export asks once, then writes what was chosen with the export settings;
// the project keeps both, and its texture size, for the next session.
TEST_F(ProjectTest, ExportKeepsWhatWasChosenAndTheProjectKeepsIt) {
  AddPicture("ghost", 8, 8, 0x00000000);
  window->Document().SetTexture("Width", {64, 32, 1});
  OnNextModal([](QWidget& modal) {
    auto& dialog = static_cast<TExportSettingsDialog&>(modal);
    // Trim and extrude are stored in the export settings, which the descriptor and the project
    // file then show.
    dialog.TrimBox().setChecked(true);
    dialog.ExtrudeBox().setValue(2);
    dialog.accept();
  });
  Run("MENU_EXPORTSETTINGS");
  const std::string png = dir.File("out.png"), json = dir.File("out.json");
  requesters.answers.push_back(png);
  // No output is kept yet, so Export asks for a path and the format here; row 4 is json-hash.
  ExportChoosing(4, "MENU_EXPORT");  // json-hash
  ASSERT_TRUE(std::filesystem::exists(json));
  std::ifstream in(json, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(written.find("\"trimmed\": true"), std::string::npos) << written;
  std::filesystem::remove(json);
  // Output and format are now kept, so Export asks nothing and writes the JSON again.
  Run("MENU_EXPORT");  // no question: the output and format are kept
  // Only one path request was made across both exports.
  EXPECT_EQ(requesters.requests.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(json));

  const std::string project = dir.File("kept.tsp");
  requesters.answers.push_back(project);
  Run("MENU_SAVEPROJECTAS");
  Run("MENU_NEW");
  // New returns the export settings to their defaults.
  EXPECT_EQ(window->Document().ExportSettings(), TExportSettings{});
  requesters.answers.push_back(project);
  Run("MENU_OPENPROJECT");
  const TExportSettings kept = window->Document().ExportSettings();
  // The settings come back from the file with the texture size, format, output path, trim and
  // extrude.
  EXPECT_EQ(SettingsText(kept), "size=64x32\nformat=json-hash\noutput=" + png + "\ntrim=1\nextrude=2\n");
  EXPECT_FALSE(window->isWindowModified());
  // Saved elsewhere, the project still exports to the same file.
  requesters.answers.push_back(dir.NewFile("moved/kept.tsp"));
  Run("MENU_SAVEPROJECTAS");
  std::filesystem::remove(json);
  Run("MENU_EXPORT");
  EXPECT_TRUE(std::filesystem::exists(json));
  EXPECT_TRUE(notices.messages.empty());
}

// Export names every page it wrote, and "File Saved" goes at the next change.
TEST_F(ProjectTest, ExportNamesEveryPageWrittenUntilTheNextChange) {
  for (const char* name : {"a", "b", "c"}) AddPicture(name, 40, 40);
  // Three 40 x 40 pictures in a 64 x 64 texture: two cannot sit side by side or stacked (80 > 64),
  // so multipack needs three pages.
  window->Document().SetTexture("Texture Size", {64, 64, 0});
  TExportSettings settings = window->Document().ExportSettings();
  settings.atlas.multipack = true;
  window->Document().SetExportSettings("Export Settings", settings);
  requesters.answers.push_back(dir.File("sheet.png"));
  ExportChoosing(4);  // json-hash
  // Each page gets the base name with "-0", "-1" and "-2", and the status line names all three.
  EXPECT_EQ(Status(), "File Saved: 3 pages: " + dir.File("sheet-0.png") + ", " + dir.File("sheet-1.png") + ", " +
                          dir.File("sheet-2.png"));
  Enter(window->SpacingCombo(), "2");
  // The spacing change clears the "File Saved" status.
  EXPECT_EQ(Status(), "");
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(ProjectTest, SaveImageRemembersItsPath) {
  const std::string png = dir.File("texture.png");
  requesters.answers.push_back(png);
  Run("MENU_SAVEIMAGE");
  EXPECT_EQ(Status(), "File Saved: " + png);
  // The path is remembered, so the request count stays at one.
  Run("MENU_SAVEIMAGE");  // the second time without asking
  EXPECT_EQ(requesters.requests.size(), 1u);
  // With no answer queued the requester is cancelled, which shows "File Not Saved!" but reports no
  // error.
  Run("MENU_SAVEIMAGEAS");  // asks, and is cancelled: no error
  EXPECT_EQ(Status(), "File Not Saved!");
  EXPECT_TRUE(notices.messages.empty());
  // A failed save says why, never "File Saved", and keeps the last good path.
  const std::string unwritable = dir.File("missing/texture.png");
  requesters.answers.push_back(unwritable);
  Run("MENU_SAVEIMAGEAS");
  EXPECT_EQ(Status(), "File Not Saved!");
  EXPECT_EQ(notices.messages,
            (Messages{{"Error saving image: " + unwritable + ": No such file or directory; no file was changed.", true}}));
  // The failed path was not remembered, so Save Image writes to the earlier path again.
  Run("MENU_SAVEIMAGE");
  EXPECT_EQ(Status(), "File Saved: " + png);
}

TEST_F(ProjectTest, SizeCombosResizeAndRefuseSizesBeyondTheLimit) {
  RectPtr big = AddPicture("big", 300, 20);
  window->RefreshSheet(1);
  // At 300 pixels the picture does not fit the default 256 width, so it stays unpacked.
  EXPECT_EQ(big->packed, 0);
  QComboBox& width = window->WidthCombo();
  width.lineEdit()->selectAll();
  QTest::keyClicks(width.lineEdit(), "512");
  // Typed text is not applied until Return is pressed.
  EXPECT_EQ(Area().GetTexWidth(), 256);  // still being typed
  QTest::keyClick(width.lineEdit(), Qt::Key_Return);
  EXPECT_EQ(Area().GetTexWidth(), 512);
  EXPECT_EQ(big->packed, 1);
  QTest::keyClicks(width.lineEdit(), "99");  // 51299: too wide
  QTest::keyClick(width.lineEdit(), Qt::Key_Return);
  // 51299 is above the 16384 limit, so the width stays at 512 and the combo shows it again.
  EXPECT_EQ(notices.messages, (Messages{{"The texture width can be at most 16384 pixels.", false}}));
  EXPECT_EQ(Area().GetTexWidth(), 512);
  EXPECT_EQ(width.currentText(), "512");
  Enter(width, "10");  // taken as typed, not completed to a listed size
  EXPECT_EQ(Area().GetTexWidth(), 10);
  // Neither an empty size nor one that is no number is taken.
  for (const char* refused : {"", "abc", "12abc", "0", "-5"}) {
    Enter(window->HeightCombo(), refused);
    EXPECT_EQ(Area().GetTexHeight(), 256) << refused;
    EXPECT_EQ(window->HeightCombo().currentText(), "256") << refused;
  }

  Enter(window->SpacingCombo(), "4");
  EXPECT_EQ(Area().View().atlas.spacing, 4);
  EXPECT_EQ(Area().View().options.GetInt("Spacing"), 4);
  // An unchanged render count shows that the refused spacing caused no repaint.
  const int renders = Area().View().RenderCount();
  Enter(window->SpacingCombo(), "4abc");  // refused: nothing happens
  EXPECT_EQ(Area().View().RenderCount(), renders);
  EXPECT_EQ(window->SpacingCombo().currentText(), "4");
}

TEST_F(ProjectTest, CommandLineFilesAndFoldersAreAddedAndProjectsOpened) {
  const std::string folder = dir.File("art");
  std::filesystem::create_directories(folder);
  WritePicture("art/b.png", 4, 4);
  // b.png is written before a.png, yet the rows list "a" before "b", so a folder's pictures are
  // added in name order.
  WritePicture("art/a.png", 4, 4);
  const std::string project = dir.File("p.tsp");
  {
    RecordingNotices quiet;
    TSheet other(quiet);
    other.Create("gap", 2, 2, -10, -10);
    ASSERT_TRUE(SaveProjectFile(other, project).complete);
  }
  // The first picture makes the document modified by the time the project is reached, so the
  // project asks and Add is answered.
  requesters.openChoices.push_back(OpenChoice::Add);
  window->Commands().OpenPaths({WritePicture("first.png", 4, 4), folder, project});
  EXPECT_EQ(Rows(window->EntryRows()), "first a b gap");
  // The project was added, not opened, so the document stays untitled and modified.
  EXPECT_EQ(Title(), "Quorrel's Tessarin");
  EXPECT_TRUE(window->Document().IsModified());
}

TEST_F(ProjectTest, SmallestThatFitsSetsTheSizeOrSaysNothingFits) {
  AddPicture("wide", 100, 40);
  AddPicture("small", 20, 20);
  window->RefreshSheet(1);
  Run("MENU_SMALLESTFIT");
  // Both pictures fit at 128 x 64, and the test expects exactly that size.
  EXPECT_EQ(Area().GetTexWidth(), 128);
  EXPECT_EQ(Area().GetTexHeight(), 64);
  EXPECT_EQ(window->WidthCombo().currentText(), "128");
  EXPECT_EQ(window->HeightCombo().currentText(), "64");
  for (const auto& entry : Sheet().rectList) EXPECT_TRUE(entry->packed) << entry->name;

  // Two 9000 x 9000 entries need 18000 pixels side by side or stacked, more than 16384, so no size
  // can hold them.
  for (const char* name : {"huge", "huger"}) Sheet().Create(name, 9000, 9000, -10, -10);
  Run("MENU_SMALLESTFIT");
  EXPECT_EQ(notices.messages, (Messages{{"No texture up to 16384 x 16384 holds every entry.", false}}));
  // On failure the size stays at 128 and the sheet is packed again at it, so "wide" is still
  // placed.
  EXPECT_EQ(Area().GetTexWidth(), 128);  // the size stays, and the sheet is packed at it again
  EXPECT_EQ(window->WidthCombo().currentText(), "128");
  EXPECT_TRUE(Sheet().FindName("wide")->packed);
}

TEST_F(ProjectTest, SettingsChangeTheBackgroundNowTheSizeOfTheNextNewAndLastToTheNextRun) {
  OnNextModal([](QWidget& modal) {
    auto& dialog = static_cast<TSettingsDialog&>(modal);
    EXPECT_TRUE(dialog.BackgroundBox().isChecked());
    EXPECT_EQ(dialog.WidthBox().value(), 256);
    dialog.BackgroundBox().setChecked(false);
    dialog.WidthBox().setValue(64);
    dialog.HeightBox().setValue(128);
    dialog.RecentBox().setValue(2);
    dialog.findChildren<QPushButton*>().first()->click();
  });
  Run("MENU_SETTINGS");
  // The background change takes effect in the open view at once.
  EXPECT_EQ(Area().View().options.GetBool("Transparent Background"), 0);
  EXPECT_EQ(Area().GetTexWidth(), 256);  // the open document keeps its size
  Run("MENU_NEW");
  // The new default size applies only to the next new document.
  EXPECT_EQ(Area().GetTexWidth(), 64);
  EXPECT_EQ(Area().GetTexHeight(), 128);
  EXPECT_TRUE(notices.messages.empty());

  // A window of the next run starts from them; Cancel changes nothing.
  TMainWindow next(notices, requesters, TDesktopSize{1366, 768});
  EXPECT_EQ(next.TexArea().GetTexWidth(), 64);
  EXPECT_EQ(next.WidthCombo().currentText(), "64");
  EXPECT_EQ(next.TexArea().View().options.GetBool("Transparent Background"), 0);
  EXPECT_EQ(next.Preferences().RecentLimit(), 2);
  OnNextModal([](QWidget& modal) {
    static_cast<TSettingsDialog&>(modal).WidthBox().setValue(32);
    static_cast<QDialog&>(modal).reject();
  });
  next.Action("MENU_SETTINGS").trigger();
  // Reject discards the changed width, so the stored width stays 64.
  EXPECT_EQ(next.Preferences().textureWidth, 64);
}

TEST_F(ProjectTest, OpenRecentListsTheProjectsOpenedOrSavedLastNewestFirst) {
  auto recentItems = [this] {
    QMenu& menu = window->RecentMenu();
    // The menu is filled when it opens, so it must pop up before its actions are read.
    menu.popup(QPoint(0, 0));  // filled as it opens
    QStringList items;
    // Disabled items are prefixed with "-" so the expected lists show which ones can be chosen.
    for (QAction* item : menu.actions()) items << (item->isEnabled() ? "" : "-") + item->text();
    menu.hide();
    return items;
  };
  EXPECT_EQ(recentItems(), QStringList{"-No recent projects"});
  // With a limit of 2 only the two newest projects are kept.
  window->Preferences().SetRecentLimit(2);
  std::vector<std::string> projects;
  for (const char* name : {"a.tsp", "b.tsp", "c.tsp"}) {
    projects.push_back(dir.File(name));
    requesters.answers.push_back(projects.back());
    AddPicture(std::string("in_") + name, 4, 4);
    window->RefreshSheet(1);
    // Each save holds every picture added so far, so b.tsp holds "in_a.tsp" and "in_b.tsp".
    Run("MENU_SAVEPROJECTAS");
  }
  // Three saves with a limit of 2 leave c then b, each numbered with a mnemonic "&".
  EXPECT_EQ(recentItems(), QStringList({QString::fromStdString("&1 " + projects[2]),
                                        QString::fromStdString("&2 " + projects[1])}));
  Run("MENU_NEW");
  // Choosing an item opens that project, which moves it to the front.
  QMenu& menu = window->RecentMenu();
  menu.popup(QPoint(0, 0));
  // Item 1 is b.tsp, the second newest project.
  menu.actions()[1]->trigger();
  menu.hide();
  EXPECT_EQ(Rows(window->EntryRows()), "in_a.tsp in_b.tsp");
  EXPECT_EQ(Title(), "Quorrel's Tessarin: " + projects[1]);
  // Opening b.tsp moves it to the front of the list.
  EXPECT_EQ(recentItems()[0].toStdString(), "&1 " + projects[1]);
}

}  // namespace
}  // namespace tessarin
