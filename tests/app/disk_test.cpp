#include <sys/time.h>

#include <QCheckBox>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/add_folder_dialog.h"
#include "app_fixture.h"
#include "cli/pack_command.h"
#include "document/entry_commands.h"
#include "effects/effect_registry.h"
#include "files/descriptor.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// Long enough for a loaded machine; the watch answers within a fraction of a second.
constexpr int kPatienceMs = 10000;

class DiskTest : public AppTest {
 protected:
  // Adds the folder through Add Folder with its sub-folders, named by their paths in it.
  void AddFolder(const std::string& folder) {
    requesters.dirs.push_back(folder);
    OnNextModal([](QWidget& modal) {
      auto& dialog = static_cast<TAddFolderDialog&>(modal);
      dialog.RecursiveBox().setChecked(true);
      dialog.NamingBox().setCurrentIndex(static_cast<int>(EntryNaming::Relative));
      dialog.accept();
    });
    window->Action("ADD_FOLDER").trigger();
    // The watch takes up the new files once the changes settle.
    QApplication::processEvents();
  }

  // Writes a picture over the file with a modification time of its own, as a
  // save a second later would, so that no clock's resolution hides it.
  void Rewrite(const std::string& path, int w, int h, uint32_t argb) {
    static long seconds = 1500000000;
    ASSERT_TRUE(WritePng(Solid(w, h, argb), path, 5));
    const timeval times[2] = {{++seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0);
  }

  RectPtr Entry(const std::string& name) { return Sheet().FindName(name); }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  TDocument& Document() { return window->Document(); }
  void Run(const std::string& id) {
    window->Action(id).trigger();
    QApplication::processEvents();
  }
  // Waits for the entry list to read rows; false, after the rows shown, when it does not.
  bool WaitForRows(const std::string& rows) {
    const bool shown = QTest::qWaitFor([&] { return Rows(window->EntryRows()) == rows; }, kPatienceMs);
    EXPECT_EQ(Rows(window->EntryRows()), rows);
    return shown;
  }
  void SaveAs(const std::string& path) {
    requesters.answers.push_back(path);
    Run("MENU_SAVEPROJECTAS");
    ASSERT_EQ(Document().ProjectPath(), path);
  }
  // Closes the window and starts the application again, as after a restart.
  void Restart() {
    window.reset();
    window = std::make_unique<TMainWindow>(notices, requesters, TDesktopSize{1366, 768});
    window->show();
  }
  void Open(const std::string& path) {
    requesters.answers.push_back(path);
    Run("MENU_OPENPROJECT");
  }
  // Removes the entry through the entry list's Delete.
  void Delete(const std::string& name) {
    const QModelIndex row = window->EntryRows().index(Sheet().FindIndex(Entry(name)));
    window->EntryList().selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    Run("EDIT_DELETE");
    ASSERT_EQ(Entry(name), nullptr);
  }
  // Folder art with these pictures, kept by Add Folder.
  std::string KeptArt(const std::vector<const char*>& names) {
    std::string art;
    uint32_t shade = 0xFF000010;
    for (const char* name : names) {
      art = fs::path(WritePicture(std::string("art/") + name + ".png", 2, 2, shade += 0x1020)).parent_path().string();
    }
    AddFolder(art);
    return art;
  }
};

TEST_F(DiskTest, AddFolderAddsItsTreeAsOneStepAndKeepsTheFolder) {
  const std::string art = fs::path(WritePicture("art/hero.png", 2, 2)).parent_path().string();
  WritePicture("art/slime/idle-0.png", 3, 3);
  AddFolder(art);
  EXPECT_EQ(Rows(window->EntryRows()), "hero slime/idle-0");
  EXPECT_EQ(window->Document().ExportSettings().folders, std::vector<std::string>{art});
  EXPECT_TRUE(window->Document().ExportSettings().scan.recursive);
  EXPECT_EQ(window->Document().UndoName(), "Add Folder");
  window->Document().Undo();
  EXPECT_EQ(Rows(window->EntryRows()), "");
  EXPECT_TRUE(window->Document().ExportSettings().folders.empty());
  EXPECT_FALSE(window->Document().CanUndo());
}

// What happens on disk comes into the document by itself: a changed picture
// is read again as one step, which Undo takes back; a picture with applied
// effects is marked instead of replaced; a removed file marks its entry; a
// picture new in a kept folder is added.
TEST_F(DiskTest, ChangesOnDiskComeInAsStepsOrMarks) {
  const std::string hero = WritePicture("art/hero.png", 2, 2, 0xFF0000FF);
  const std::string slime = WritePicture("art/slime.png", 2, 2, 0xFF00FF00);
  AddFolder(fs::path(hero).parent_path().string());
  ASSERT_EQ(Rows(window->EntryRows()), "hero slime");
  Entry("slime")->PushUndo();  // as an applied effect leaves it

  Rewrite(hero, 3, 3, 0xFFFF0000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Entry("hero")->w == 3; }, kPatienceMs));
  EXPECT_EQ(Entry("hero")->img->Lock().ReadPixel(2, 2), 0xFFFF0000u);
  EXPECT_EQ(window->Document().UndoName(), "Reload from disk");

  const ImagePtr withEffects = Entry("slime")->img;
  Rewrite(slime, 4, 4, 0xFFFF0000);
  ASSERT_TRUE(WaitForRows("hero slime (changed on disk)"));
  EXPECT_EQ(Entry("slime")->img, withEffects);
  EXPECT_EQ(window->DiskLabel().text(), "1 changed on disk");

  fs::remove(hero);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->DiskLabel().text() == "1 missing on disk, 1 changed on disk"; },
                              kPatienceMs))
      << window->DiskLabel().text().toStdString();
  EXPECT_EQ(Rows(window->EntryRows()), "hero (missing on disk) slime (changed on disk)");

  WritePicture("art/bat.png", 2, 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Entry("bat") != nullptr; }, kPatienceMs));
  EXPECT_EQ(window->Document().UndoName(), "Add from disk");
  EXPECT_TRUE(notices.messages.empty());
}

// A reload the user undid is not made again at the next change in the
// folder: the entry shows that its file differs until the file changes again.
TEST_F(DiskTest, AnUndoneReloadStaysUndoneUntilTheFileChangesAgain) {
  KeptArt({"hero", "slime"});
  const std::string hero = Entry("hero")->file;
  Rewrite(hero, 3, 3, 0xFFFF0000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Entry("hero")->w == 3; }, kPatienceMs));
  Document().Undo();
  ASSERT_TRUE(WaitForRows("hero (changed on disk) slime"));

  WritePicture("art/bat.png", 2, 2);
  ASSERT_TRUE(WaitForRows("hero (changed on disk) slime bat"));
  EXPECT_EQ(Entry("hero")->w, 2);
  EXPECT_EQ(Document().UndoName(), "Add from disk");

  Rewrite(hero, 4, 4, 0xFF00FF00);
  ASSERT_TRUE(WaitForRows("hero slime bat"));
  EXPECT_EQ(Entry("hero")->w, 4);
  EXPECT_EQ(Document().UndoName(), "Reload from disk");
}

// A picture removed from a kept folder's entries is not added again by the
// folder, also after the project is saved, and the packer run on the project
// writes exactly what Export writes. Undo brings it back into the folder.
TEST_F(DiskTest, RemovedPicturesStayOutAndThePackerWritesWhatExportWrites) {
  KeptArt({"hero", "slime"});
  Delete("slime");
  WritePicture("art/bat.png", 2, 2);
  ASSERT_TRUE(WaitForRows("hero bat"));

  TExportSettings settings = Document().ExportSettings();
  settings.output = dir.NewFile("app/sheet.png");
  settings.format = "tessimage";
  ASSERT_TRUE(Document().SetExportSettings("Export Settings", settings));
  const std::string project = dir.File("game.tsp");
  SaveAs(project);
  Run("MENU_EXPORT");
  ASSERT_TRUE(fs::exists(dir.File("app/sheet.tsi")));

  PackOptions pack;
  pack.inputs = {project};
  pack.output = dir.NewFile("cli/sheet.png");
  pack.given = {"output"};
  std::ostringstream summary;
  ASSERT_EQ(RunPack(pack, notices, summary), kExitDone) << summary.str();
  EXPECT_EQ(ReadFile(dir.File("cli/sheet.png")), ReadFile(dir.File("app/sheet.png")));
  // The descriptors differ only in their first line, which names the descriptor's own path.
  const auto frames = [](const std::string& descriptor) { return descriptor.substr(descriptor.find('\n')); };
  EXPECT_EQ(frames(ReadFile(dir.File("cli/sheet.tsi"))), frames(ReadFile(dir.File("app/sheet.tsi"))));

  Document().Undo();  // the export settings
  Document().Undo();  // the bat
  Document().Undo();  // the removal
  ASSERT_TRUE(WaitForRows("hero slime"));
  EXPECT_TRUE(Document().ExportSettings().excluded.empty());
  EXPECT_TRUE(notices.messages.empty());
}

// A file renamed in a kept folder renames its entry, as one step, instead of
// leaving the entry missing and adding the picture again.
TEST_F(DiskTest, ARenamedFileRenamesItsEntry) {
  const std::string art = KeptArt({"hero", "slime"});
  Entry("hero")->selected = 1;
  ASSERT_TRUE(ApplyEffect(Document(), *CreateEffect("TBoldFilter")));  // matched by the picture as read
  fs::rename(art + "/hero.png", art + "/knight.png");
  ASSERT_TRUE(WaitForRows("knight slime"));
  EXPECT_EQ(Entry("knight")->file, art + "/knight.png");
  EXPECT_EQ(Document().UndoName(), "Rename from disk");
  Document().Undo();
  EXPECT_TRUE(WaitForRows("hero (missing on disk) slime"));
  EXPECT_EQ(Document().UndoName(), "Apply Effect");
}

// The project keeps each file's time and which pictures carry effects: opened
// after its files changed or vanished, it marks them at once, reloads a
// changed picture without effects as one step, and keeps the effects of a
// picture with them, also when its file changes again.
TEST_F(DiskTest, AReopenedProjectMarksWhatChangedAndKeepsEffects) {
  const std::string art = KeptArt({"hero", "slime", "bat"});
  Entry("slime")->selected = 1;
  ASSERT_TRUE(ApplyEffect(Document(), *CreateEffect("TBoldFilter")));
  const TPixmap withEffects = Entry("slime")->img->Lock();
  const std::string project = dir.File("game.tsp");
  SaveAs(project);
  Restart();

  Rewrite(art + "/hero.png", 3, 3, 0xFFFF0000);
  Rewrite(art + "/slime.png", 3, 3, 0xFFFF0000);
  fs::remove(art + "/bat.png");
  Open(project);
  ASSERT_TRUE(WaitForRows("bat (missing on disk) hero slime (changed on disk)"));
  EXPECT_EQ(Entry("hero")->w, 3);
  EXPECT_EQ(Document().UndoName(), "Reload from disk");
  EXPECT_EQ(window->DiskLabel().text(), "1 missing on disk, 1 changed on disk");

  Rewrite(art + "/slime.png", 5, 5, 0xFF00FF00);
  WritePicture("art/imp.png", 2, 2);
  ASSERT_TRUE(WaitForRows("bat (missing on disk) hero slime (changed on disk) imp"));
  EXPECT_EQ(Entry("slime")->img->Lock().ReadPixel(0, 0), withEffects.ReadPixel(0, 0));
  EXPECT_EQ(Entry("slime")->w, withEffects.Width());
  EXPECT_TRUE(notices.messages.empty());
}

}  // namespace
}  // namespace tessarin
