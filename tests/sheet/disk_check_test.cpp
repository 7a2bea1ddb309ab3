#include "sheet/disk_check.h"

#include <sys/time.h>

#include <filesystem>

#include "common/temp_dir.h"
#include "platform/image_io.h"
#include "sheet_fixture.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// Entries loaded from files of a folder, whose files the tests change with
// modification times of their own, as saves seconds apart would give.
class DiskCheckTest : public SheetTest {
 protected:
  std::string Write(const std::string& name, uint32_t argb, long seconds) {
    const std::string path = dir.NewFile(name);
    TPixmap pixmap(2, 2, PixelFormat::RGBA8888);
    pixmap.ClearPixels(argb);
    EXPECT_TRUE(WritePng(pixmap, path, 5));
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    EXPECT_EQ(utimes(path.c_str(), times), 0);
    return path;
  }
  RectPtr Load(const std::string& path) { return sheet.Load(path); }
  // The entries' marks, in sheet order: '=' same, 'c' changed, 'm' missing.
  std::string Marks() const {
    std::string marks;
    for (const auto& entry : sheet.rectList) {
      marks += entry->disk == DiskState::Same ? '=' : entry->disk == DiskState::Changed ? 'c' : 'm';
    }
    return marks;
  }
  std::set<std::string> Files() const {
    std::set<std::string> files;
    for (const auto& entry : sheet.rectList) files.insert(entry->file);
    return files;
  }

  TempDir dir;
  TDiskLook look;
};

// A change is news once: the first look at a changed file offers its reload,
// and a later look at the same file, unchanged since, offers nothing, so a
// reload the user undid is not made again; a further change is news again.
TEST_F(DiskCheckTest, AChangeIsNewsOnceSoAnUndoneReloadStaysUndone) {
  const std::string path = Write("hero.png", 0xFF0000FF, 1000);
  const RectPtr hero = Load(path);
  EXPECT_EQ(look.LookAgain(Files()), Files());  // never looked at
  EXPECT_TRUE(EntriesToReload(sheet, look, Files()).empty());

  Write("hero.png", 0xFF00FF00, 2000);
  std::set<std::string> news = look.LookAgain(Files());
  EXPECT_EQ(EntriesToReload(sheet, look, news), std::vector<RectPtr>{hero});
  // The reload undone: the entry keeps its old time.
  EXPECT_TRUE(MarkEntries(sheet, look));
  EXPECT_EQ(Marks(), "c");
  news = look.LookAgain(Files());
  EXPECT_TRUE(news.empty());
  EXPECT_TRUE(EntriesToReload(sheet, look, news).empty());
  EXPECT_FALSE(MarkEntries(sheet, look));

  Write("hero.png", 0xFFFF0000, 3000);
  news = look.LookAgain(Files());
  EXPECT_EQ(EntriesToReload(sheet, look, news), std::vector<RectPtr>{hero});
}

// Entries opened from a project are looked at once: a changed file is to be
// reloaded unless the picture carries effects (kept or only remembered as
// saved), which are marked instead; a vanished file is marked missing.
TEST_F(DiskCheckTest, FirstLookReloadsPlainPicturesAndMarksTheRest) {
  struct Case {
    const char* name;
    bool changed, effects, savedEffects, removed;
    char mark;
    bool reloaded;
  };
  const Case cases[] = {
      {"same", false, false, false, false, '=', false},
      {"plain", true, false, false, false, '=', true},
      {"effects", true, true, false, false, 'c', false},
      {"saved_effects", true, false, true, false, 'c', false},
      {"gone", false, false, false, true, 'm', false},
  };
  for (const Case& c : cases) {
    const RectPtr entry = Load(Write(std::string(c.name) + ".png", 0xFF0000FF, 1000));
    if (c.effects) entry->PushUndo();
    entry->savedEffects = c.savedEffects;
    if (c.changed) Write(std::string(c.name) + ".png", 0xFF00FF00, 2000);
    if (c.removed) fs::remove(entry->file);
  }
  const std::set<std::string> news = look.LookAgain(look.Unseen(sheet));
  EXPECT_TRUE(look.Unseen(sheet).empty());
  const std::vector<RectPtr> reload = EntriesToReload(sheet, look, news);
  for (const Case& c : cases) {
    const RectPtr entry = sheet.FindName(c.name);
    EXPECT_EQ(std::find(reload.begin(), reload.end(), entry) != reload.end(), c.reloaded) << c.name;
    // What the watcher does with them.
    if (c.reloaded) sheet.ReloadImage(entry);
  }
  MarkEntries(sheet, look);
  std::string expected;
  for (const Case& c : cases) expected += c.mark;
  EXPECT_EQ(Marks(), expected);
}

// A file renamed keeps its modification time and bytes: the new file is the
// missing entry's, matched against the picture as read (before effects); a
// new file of the same time but other pixels, or of other time, is no rename.
TEST_F(DiskCheckTest, RenamesAreFoundByTimeAndPixels) {
  const RectPtr hero = Load(Write("hero.png", 0xFF0000FF, 1000));
  const RectPtr slime = Load(Write("slime.png", 0xFF00FF00, 1000));
  const RectPtr bat = Load(Write("bat.png", 0xFFFF0000, 1000));
  hero->PushUndo();
  hero->img = slime->img;  // as an effect would change it
  look.LookAgain(Files());
  fs::rename(hero->file, dir.File("knight.png"));
  fs::remove(slime->file);
  Write("ooze.png", 0xFF123456, 1000);  // same time, other pixels
  fs::rename(bat->file, dir.File("bat2.png"));
  Write("bat2.png", 0xFFFF0000, 1001);  // same pixels, other time
  look.LookAgain(Files());

  const std::vector<TImageFile> added = {
      {dir.File("ooze.png"), "ooze"}, {dir.File("knight.png"), "knight"}, {dir.File("bat2.png"), "bat2"}};
  const std::vector<TRenamedFile> renames = FindRenames(sheet, look, added);
  ASSERT_EQ(renames.size(), 1u);
  EXPECT_EQ(renames[0].entry, hero);
  EXPECT_EQ(renames[0].file.path, dir.File("knight.png"));
  EXPECT_EQ(renames[0].file.name, "knight");
}

}  // namespace
}  // namespace tessarin
