/*
 * Tests how pictures are read from PNG files into a sheet: Load for single files, ReloadImage for
 * entries already in it, and LoadAll for many files with a callback that can stop it and optional
 * aids such as a decoded-picture cache. Each test writes its files into a temporary folder of its
 * own and gives them a fixed modification time, so lastMod can be compared exactly. Notices go to
 * the fixture's recorder and are compared as text plus a flag. The sheet's loadedFormat is checked
 * along the way; the first picture read sets it, and later pictures are compared against it.
 */
#include <gtest/gtest.h>
#include <sys/time.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "platform/file_system.h"
#include "platform/image_io.h"
#include "sheet_fixture.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// loadedFormat is held as an int, so the formats are converted once here for comparing and
// assigning.
constexpr int kRgba = static_cast<int>(PixelFormat::RGBA8888);
constexpr int kBgr = static_cast<int>(PixelFormat::BGR888);

using Messages = std::vector<RecordingNotices::Message>;

// Loads and reloads pictures written as PNG files into a folder of its own.
class SheetLoadTest : public SheetTest {
 protected:
  // Writes a w x h PNG whose pixel (x, y) is (alpha, x + 1, y + 1, seed) and
  // sets its modification time; returns its path.
  std::string WritePicture(const std::string& name, int w, int h, int seed = 9, uint32_t alpha = 255,
                           double modTime = 1000000000.5) {
    TPixmap pixmap(w, h, PixelFormat::RGBA8888);
    for (int y = 0; y < h; ++y) {
      // Each pixel's value depends on its position and the seed, so ExpectPicture can check every
      // pixel.
      for (int x = 0; x < w; ++x) pixmap.WritePixel(x, y, Argb(alpha, x + 1, y + 1, seed));
    }
    return WritePixmap(name, pixmap, modTime);
  }

  std::string WritePixmap(const std::string& name, const TPixmap& pixmap, double modTime = 1000000000.5) {
    const fs::path path = folder / name;
    fs::create_directories(path.parent_path());
    EXPECT_TRUE(WritePng(pixmap, path.string(), 5)) << path;
    // The default time has a half second in it, so a lost fraction would show in lastMod.
    SetModTime(path.string(), modTime);
    return path.string();
  }

  static void SetModTime(const std::string& path, double seconds) {
    const auto whole = static_cast<time_t>(seconds);
    // utimes takes the access time first and then the modification time; only the modification
    // time gets the fraction, e.g. 0.5 s becomes 500000 microseconds.
    const timeval times[2] = {{whole, 0}, {whole, static_cast<suseconds_t>((seconds - whole) * 1e6)}};
    // An ASSERT in a void helper returns from this helper only; the test goes on.
    ASSERT_EQ(utimes(path.c_str(), times), 0) << path;
  }

  void ExpectPicture(const RectPtr& entry, int w, int h, int seed, uint32_t alpha = 255) {
    // These ASSERTs stop the helper before it reads pixels of an image that is missing or the
    // wrong size.
    ASSERT_NE(entry->img, nullptr);
    ASSERT_EQ(entry->img->Width(), w);
    ASSERT_EQ(entry->img->Height(), h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) EXPECT_EQ(entry->img->Lock().ReadPixel(x, y), Argb(alpha, x + 1, y + 1, seed));
    }
  }

  // The folder is taken from dir, so dir must be declared first and built first.
  const TempDir dir;
  const fs::path folder{dir.Path()};
};

TEST_F(SheetLoadTest, LoadMakesAnUnplacedEntryNamedAfterTheFile) {
  // Alpha 128 checks that partial transparency survives the load.
  const std::string path = WritePicture("hero.png", 3, 2, 40, 128);
  auto entry = sheet.Load(path);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(notices.messages.empty());
  EXPECT_EQ(entry->name, "hero");
  EXPECT_EQ(entry->file, path);
  EXPECT_DOUBLE_EQ(entry->lastMod, 1000000000.5);
  EXPECT_EQ(entry->w, 3);
  EXPECT_EQ(entry->h, 2);
  // A loaded entry waits unplaced at (-10, -10), unpacked, with status IMAGE, and is appended at
  // index 0 of the empty sheet.
  EXPECT_EQ(entry->x, -10);
  EXPECT_EQ(entry->y, -10);
  EXPECT_EQ(entry->packed, 0);
  EXPECT_EQ(entry->charW, 0);
  EXPECT_EQ(entry->Status(), TRect::IMAGE);
  EXPECT_EQ(sheet.FindIndex(entry), 0);
  ExpectPicture(entry, 3, 2, 40, 128);
  EXPECT_EQ(sheet.loadedFormat, kRgba);
}

TEST_F(SheetLoadTest, PictureWithoutAlphaIsMaskedAndSetsTheRgbaFormat) {
  // A picture without alpha comes back as RGBA8888; its black pixel at (0, 0) reads as fully
  // transparent with the other pixel's colour, and the other pixel stays opaque.
  TPixmap opaque(2, 1, PixelFormat::RGB888);
  opaque.WritePixel(0, 0, Argb(255, 0, 0, 0));
  opaque.WritePixel(1, 0, Argb(255, 30, 60, 90));
  auto entry = sheet.Load(WritePixmap("opaque.png", opaque));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(sheet.loadedFormat, kRgba);
  EXPECT_EQ(entry->img->Format(), PixelFormat::RGBA8888);
  EXPECT_EQ(entry->img->Lock().ReadPixel(0, 0), Argb(0, 30, 60, 90));
  EXPECT_EQ(entry->img->Lock().ReadPixel(1, 0), Argb(255, 30, 60, 90));
}

struct NameCase {
  // On this platform a backslash is an ordinary file-name character, yet the sheet still cuts
  // names at it.
  const char* file;  // relative to the folder; backslashes are part of the file name
  const char* name;
};

TEST_F(SheetLoadTest, EntryNameIsTheLastComponentWithoutExtension) {
  // The cases cover: a repeated file numbered _2 and _3, spaces turned into underscores, only the
  // last extension dropped in any case, no extension kept, a dotted folder ignored, and a leading
  // dot kept.
  const NameCase cases[] = {
      {"C:\\art\\my hero.png", "my_hero"}, {"C:\\art\\my hero.png", "my_hero_2"}, {"C:\\art\\my hero.png", "my_hero_3"},
      {"a.b.png", "a.b"},                  {"noext", "noext"},                    {"dir.v2/pic", "pic"},
      {"sub/two  spaces.PNG", "two__spaces"}, {".hidden.png", ".hidden"},         {"back\\slash.png", "slash"},
  };
  for (const NameCase& c : cases) {
    // A path that already exists is loaded again without rewriting it, so the repeated case reads
    // one file three times.
    const std::string path = fs::exists(folder / c.file) ? (folder / c.file).string() : WritePicture(c.file, 1, 1);
    auto entry = sheet.Load(path);
    ASSERT_NE(entry, nullptr) << c.file;
    EXPECT_EQ(entry->name, c.name) << c.file;
  }
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(SheetLoadTest, UnreadableFileMakesNoEntry) {
  const std::string missing = (folder / "missing.png").string();
  const std::string text = (folder / "notes.png").string();
  // The temporary stream writes and closes its file at the end of the statement, before Load reads
  // it.
  std::ofstream(text) << "not a picture";
  EXPECT_EQ(sheet.Load(missing), nullptr);
  EXPECT_EQ(sheet.Load(text), nullptr);
  EXPECT_TRUE(sheet.rectList.Empty());
  // A failed load leaves loadedFormat at 0, so a later load still sets it.
  EXPECT_EQ(sheet.loadedFormat, 0);
  EXPECT_EQ(notices.messages, (Messages{{"Could not load: " + missing + " (No such file or directory)", false},
                                        {"Could not load: " + text + " (not a PNG, JPEG or BMP file)", false}}));
}

TEST_F(SheetLoadTest, FirstLoadSetsTheFormatForGood) {
  sheet.Load(WritePicture("a.png", 1, 1));
  EXPECT_EQ(sheet.loadedFormat, kRgba);
  // Clear keeps loadedFormat, so the second load is compared against it and matches without a
  // notice.
  sheet.Clear();
  EXPECT_EQ(sheet.loadedFormat, kRgba);
  sheet.Load(WritePicture("b.png", 1, 1));
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(SheetLoadTest, LoadWarnsOfAnotherFormatAndStillAddsTheEntry) {
  sheet.Load(WritePicture("a.png", 1, 1));
  sheet.loadedFormat = kBgr;
  const std::string path = WritePicture("b.png", 2, 2);
  auto entry = sheet.Load(path);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(sheet.FindIndex(entry), 1);
  EXPECT_EQ(sheet.loadedFormat, kBgr);
  // Load gives the mismatch notice the flag true, keeps loadedFormat as it was, and still appends
  // the entry.
  EXPECT_EQ(notices.messages, (std::vector<RecordingNotices::Message>{{"Formats don't match: " + path, true}}));
}

TEST_F(SheetLoadTest, ReloadReadsThePictureAgainAndKeepsTheUndoStack) {
  const std::string path = WritePicture("hero.png", 2, 2, 1);
  auto entry = sheet.Load(path);
  entry->PushUndo();
  // The pushed image is kept so the test can check it is the very same object after reloading.
  const ImagePtr stacked = entry->undo.front();
  entry->x = 3, entry->y = 4, entry->packed = 1;

  // The same file is rewritten with a new size, seed and time, so every changed field is visible.
  WritePicture("hero.png", 5, 4, 2, 255, 1200000000.25);
  sheet.ReloadImage(entry);
  EXPECT_TRUE(notices.messages.empty());
  ExpectPicture(entry, 5, 4, 2);
  EXPECT_EQ(entry->w, 5);
  EXPECT_EQ(entry->h, 4);
  EXPECT_DOUBLE_EQ(entry->lastMod, 1200000000.25);
  ASSERT_EQ(entry->undo.size(), 1u);
  // Reloading keeps the undo stack, the name, the place and packed; only the picture, the size and
  // lastMod change.
  EXPECT_EQ(entry->undo.front(), stacked);
  EXPECT_EQ(entry->name, "hero");
  EXPECT_EQ(entry->x, 3);
  EXPECT_EQ(entry->y, 4);
  EXPECT_EQ(entry->packed, 1);
}

TEST_F(SheetLoadTest, ReloadOfAMissingFileLeavesTheEntryAsItWas) {
  const std::string path = WritePicture("hero.png", 2, 3, 1);
  auto entry = sheet.Load(path);
  entry->PushUndo();
  const ImagePtr before = entry->img;
  fs::remove(path);

  sheet.ReloadImage(entry);
  EXPECT_EQ(notices.messages, (Messages{{"Could not load: " + path + " (No such file or directory)", false}}));
  // When the file is gone, the entry keeps its picture object, size, time and undo stack; only a
  // notice is given.
  EXPECT_EQ(entry->img, before);
  EXPECT_EQ(entry->w, 2);
  EXPECT_EQ(entry->h, 3);
  EXPECT_DOUBLE_EQ(entry->lastMod, 1000000000.5);
  EXPECT_EQ(entry->undo.size(), 1u);
}

TEST_F(SheetLoadTest, ReloadInformsOfAnotherFormatAndKeepsTheNewPicture) {
  const std::string path = WritePicture("hero.png", 2, 2, 1);
  auto entry = sheet.Load(path);
  sheet.loadedFormat = kBgr;
  WritePicture("hero.png", 3, 1, 2);
  sheet.ReloadImage(entry);
  // ReloadImage gives the mismatch notice the flag false, where Load gives true; the new picture
  // is still taken.
  EXPECT_EQ(notices.messages, (std::vector<RecordingNotices::Message>{{"Formats don't match: " + path, false}}));
  ExpectPicture(entry, 3, 1, 2);
  EXPECT_EQ(entry->w, 3);
  EXPECT_EQ(sheet.loadedFormat, kBgr);
}

TEST_F(SheetLoadTest, ReloadSetsTheFormatWhenNothingWasLoadedBefore) {
  // AddPicture leaves loadedFormat unset and the file empty, so the entry gets a file here to
  // reload from.
  auto entry = AddPicture("made", 1, 1);
  entry->file = WritePicture("made.png", 2, 2, 3);
  sheet.ReloadImage(entry);
  EXPECT_EQ(sheet.loadedFormat, kRgba);
  ExpectPicture(entry, 2, 2, 3);
  EXPECT_TRUE(notices.messages.empty());
}

// A second load through the cache shares the pictures of files that did not
// change and reads those that did: another size, or a file the cache was told of.
TEST_F(SheetLoadTest, LoadAllTakesThePicturesOfUnchangedFilesFromTheCache) {
  // Each TImageFile pairs a path with the entry name wanted for it.
  const std::vector<TImageFile> files = {{WritePicture("same.png", 2, 2, 1), "same"},
                                         {WritePicture("resized.png", 2, 2, 2), "resized"},
                                         {WritePicture("told.png", 2, 2, 3), "told"}};
  TDecodedCache cache;
  const auto load = [&] {
    sheet.Clear();
    // The callback accepts every entry; the aids carry only the cache, which is shared by both
    // loads.
    sheet.LoadAll(files, [](const RectPtr&) { return true; }, TLoadAids{nullptr, &cache});
    // The entries are copied out before the next Clear empties the list.
    return std::vector<RectPtr>(sheet.rectList.begin(), sheet.rectList.end());
  };
  const auto first = load();
  // resized.png keeps the default time, so only its size shows it changed; told.png keeps both its
  // size and time and is re-read only because of Forget.
  WritePicture("resized.png", 3, 2, 4);
  WritePicture("told.png", 2, 2, 5);
  cache.Forget(files[2].path);
  const auto second = load();
  ASSERT_EQ(second.size(), 3u);
  // The same image pointer shows the unchanged file was not decoded again.
  EXPECT_EQ(second[0]->img, first[0]->img);
  ExpectPicture(second[1], 3, 2, 4);
  ExpectPicture(second[2], 2, 2, 5);
  EXPECT_EQ(second[1]->lastMod, 1000000000.5);
}

// Loading many files at once on all cores makes the same entries, names,
// colours, pixels and notices, in the same order, as loading them one by one;
// the set mixes pictures with and without alpha, repeated names, a missing
// file and a file that is no picture, and a wrong format.
TEST_F(SheetLoadTest, LoadAllMatchesLoadingOneByOne) {
  std::vector<std::string> paths;
  // Each file sits in its own numbered folder, so the paths differ while the names repeat. For
  // example, i = 4 gives "4/b/my pic4.png", 5 x 1, with alpha 0.
  for (int i = 0; i < 40; ++i) {
    const std::string name =
        (i % 3 == 0 ? "a/" : "b/") + std::string(i % 2 ? "hero" : "my pic") + std::to_string(i % 5) + ".png";
    paths.push_back(WritePicture(std::to_string(i) + "/" + name, 1 + i % 7, 1 + i % 4, i, i % 4 ? 255 : 0));
  }
  TPixmap opaque(3, 2, PixelFormat::RGB888);
  opaque.WritePixel(1, 0, Argb(255, 40, 50, 60));
  // The three inserts shift later files, so the missing file ends up at index 9 and the text file
  // at index 20 of the final list.
  paths.insert(paths.begin() + 5, WritePixmap("opaque.png", opaque));
  paths.insert(paths.begin() + 9, (folder / "missing.png").string());
  std::ofstream(folder / "text.png") << "not a picture";
  paths.insert(paths.begin() + 20, (folder / "text.png").string());

  RecordingNotices oneByOneNotices;
  // The same colour seed 7 as the fixture's sheet lets the random colours match.
  TSheet oneByOne(oneByOneNotices, 7);
  // Both sheets start with BGR, so each RGBA picture raises a format notice in both runs.
  oneByOne.loadedFormat = kBgr;
  for (const auto& path : paths) oneByOne.Load(path);
  sheet.loadedFormat = kBgr;
  std::vector<RectPtr> reported;
  sheet.LoadAll(
      NamedAfterFiles(paths),
      [&reported](const RectPtr& entry) {
        reported.push_back(entry);
        return true;
      },
      TLoadAids{});

  EXPECT_EQ(notices.messages, oneByOneNotices.messages);
  ASSERT_EQ(sheet.rectList.Count(), oneByOne.rectList.Count());
  // The callback runs once per path, including the failures; the missing file is reported as null.
  EXPECT_EQ(reported.size(), paths.size());
  EXPECT_EQ(reported[9], nullptr);
  auto expected = oneByOne.rectList.begin();
  for (const auto& entry : sheet.rectList) {
    const RectPtr& want = *expected++;
    EXPECT_EQ(entry->name, want->name);
    EXPECT_EQ(entry->file, want->file);
    EXPECT_EQ(entry->lastMod, want->lastMod);
    EXPECT_EQ(entry->color.r, want->color.r);
    EXPECT_EQ(entry->color.b, want->color.b);
    ASSERT_EQ(entry->w, want->w);
    ASSERT_EQ(entry->h, want->h);
    for (int y = 0; y < entry->h; ++y) {
      for (int x = 0; x < entry->w; ++x) {
        ASSERT_EQ(entry->img->Lock().ReadPixel(x, y), want->img->Lock().ReadPixel(x, y)) << entry->name;
      }
    }
  }
}

TEST_F(SheetLoadTest, LoadAllStopsWhereAskedWithoutReportingLaterFiles) {
  const std::vector<std::string> paths{WritePicture("one.png", 2, 2), (folder / "missing.png").string(),
                                       (folder / "gone.png").string(), WritePicture("two.png", 2, 2)};
  int calls = 0;
  sheet.LoadAll(
      NamedAfterFiles(paths),
      [&calls](const RectPtr& entry) {
        ++calls;
        // Returning false on the first null stops LoadAll, so gone.png and two.png are neither
        // loaded nor reported.
        return entry != nullptr;
      },
      TLoadAids{});
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Names(), "one");
  EXPECT_EQ(notices.messages, (Messages{{"Could not load: " + paths[1] + " (No such file or directory)", false}}));
}

}  // namespace
}  // namespace tessarin
