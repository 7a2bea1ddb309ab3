#include <sys/time.h>

#include <QCheckBox>
#include <QFile>
#include <filesystem>

#include "app/add_folder_dialog.h"
#include "app_fixture.h"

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
  window->Document().Undo();
  EXPECT_EQ(Entry("hero")->w, 2);

  const ImagePtr withEffects = Entry("slime")->img;
  Rewrite(slime, 4, 4, 0xFFFF0000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Rows(window->EntryRows()) == "hero slime (changed on disk)"; },
                              kPatienceMs))
      << Rows(window->EntryRows());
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

}  // namespace
}  // namespace tessarin
