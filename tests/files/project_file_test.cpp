/*
 * Checks that project files written by SaveProjectFile come back through OpenProjectFile. A sheet
 * built with the fixture's helpers is saved, cleared and reopened, and its entries, frame sets and
 * notices are compared. Other cases write records by hand to reach inputs a sheet cannot produce,
 * and check which links the reader keeps and how it renames entries. The failure cases check the
 * notice text and that neither the sheet nor an earlier file on disk changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "file_size_limit.h"
#include "files/binary_io.h"
#include "files/project_file.h"
#include "files/project_record.h"
#include "files_fixture.h"
#include "platform/image_io.h"
#include "sheet_invariants.h"

namespace tessarin {
namespace {

// Adds Open, bound to the fixture's sheet, and one sheet holding every kind of record, which
// SaveAndClear writes out and then empties.
class ProjectFileTest : public FilesTest {
 protected:
  // Reads into the sheet without clearing it, so entries already there stay and the file's entries
  // follow them, as the test of same-named entries relies on.
  TProjectOutcome Open(const std::string& path) { return OpenProjectFile(sheet, path); }

  // A sheet of every kind of entry: spacers, images with file paths and glyph
  // advances, Latin-1 names, a set whose second frame comes before its root,
  // and a spacer that is a root.
  void BuildSheet() {
    AddSpacer("gap", 8, 6, 145, 145, 85);
    RectPtr hero = AddPicture("hero", 5, 7, 1);
    // The é is within Latin-1, so this path may be saved, unlike the paths refused in the last
    // test.
    hero->file = "/art/h\xC3\xA9ros/hero.png";
    hero->lastMod = 1700000000.25;
    AddPicture("glyph_65", 9, 12, 2, 11);
    AddPicture("caf\xC3\xA9", 3, 3, 3);
    AddPicture("x\xC3\xBF", 2, 2, 4);
    // walk2 is added before its root walk, so this frame's record precedes its set's root in the
    // file.
    RectPtr walk2 = AddPicture("walk2", 4, 4, 5);
    RectPtr walk = AddPicture("walk", 4, 4, 6);
    RectPtr walk1 = AddPicture("walk1", 4, 4, 7);
    // Linking walk1 first makes the frame order "walk1 walk2", unlike the order of adding, and the
    // reopened sheet must keep it.
    TSheet::LinkFrame(walk, walk1);
    TSheet::LinkFrame(walk, walk2);
    // The record kind comes from the picture, so this root is written as a spacer yet must come
    // back as ANIMROOT.
    RectPtr marker = AddSpacer("marker", 10, 3, 1, 2, 3);
    TSheet::LinkFrame(marker, AddPicture("m1", 2, 3, 8));
    // The same place for every entry lets the read-back check expect 4, 4 with packed 0
    // throughout.
    for (const auto& entry : sheet.rectList) entry->x = entry->y = 4;
  }

  // Saves the sheet to name and empties it; returns the path.
  std::string SaveAndClear(const std::string& name) {
    const std::string path = dir.File(name);
    EXPECT_EQ(SaveProjectFile(sheet, path).path, path);
    sheet.Clear();
    return path;
  }
};

TEST_F(ProjectFileTest, SaveClearOpenBringsBackEveryEntryAndSet) {
  BuildSheet();
  struct Expected {
    std::string name;
    int w, h, charW;
    std::string file;
    double lastMod;
    TPixmap pixels;
    TRGB colour;
  };
  std::vector<Expected> expected;
  // Snapshots each entry before SaveAndClear drops them; pictures are cloned so the expected
  // pixels outlive the entries.
  for (const auto& entry : sheet.rectList) {
    expected.push_back({entry->name, entry->w, entry->h, entry->charW, entry->file, entry->lastMod,
                        entry->img ? entry->img->Lock().Clone() : TPixmap(), entry->color});
  }
  const std::string path = SaveAndClear("sheet.tsp");

  const TProjectOutcome outcome = Open(path);
  EXPECT_EQ(outcome.path, path);
  EXPECT_TRUE(notices.messages.empty());

  // Reading keeps file order, which is sheet order, so the read entries are walked alongside the
  // snapshot.
  ASSERT_EQ(sheet.rectList.Count(), static_cast<int>(expected.size()));
  auto want = expected.begin();
  for (const auto& entry : sheet.rectList) {
    SCOPED_TRACE(want->name);
    EXPECT_EQ(entry->name, want->name);
    EXPECT_EQ(std::tie(entry->w, entry->h), std::tie(want->w, want->h));
    EXPECT_EQ(std::tie(entry->x, entry->y, entry->packed), std::make_tuple(4, 4, 0));
    EXPECT_EQ(entry->img != nullptr, !want->pixels.Empty());
    // Path, lastMod and glyph advance are compared only for entries with a picture.
    if (entry->img) {
      EXPECT_EQ(std::tie(entry->charW, entry->file, entry->lastMod), std::tie(want->charW, want->file, want->lastMod));
      EXPECT_TRUE(SamePixels(entry->img->Lock(), want->pixels));
    }
    EXPECT_EQ(std::tie(entry->color.r, entry->color.g, entry->color.b),
              std::tie(want->colour.r, want->colour.g, want->colour.b));
    ++want;
  }
  EXPECT_EQ(FrameNames(sheet.FindName("walk")), "walk1 walk2");
  EXPECT_EQ(FrameNames(sheet.FindName("marker")), "m1");
  // marker's own record is a spacer's, so its root status has to come back from m1 naming it as
  // root.
  EXPECT_EQ(sheet.FindName("marker")->Status(), TRect::ANIMROOT);
  ExpectSoundSheet(sheet);
}

// Reading then writing gives the same bytes, so a read loses or alters nothing the writer stores.
TEST_F(ProjectFileTest, AnOpenedSheetSavesTheBytesItWasReadFrom) {
  BuildSheet();
  const std::string path = SaveAndClear("sheet.tsp");
  ASSERT_TRUE(Open(path).complete);
  const std::string again = dir.File("again.tsp");
  ASSERT_TRUE(SaveProjectFile(sheet, again).complete);
  EXPECT_TRUE(ReadBytes(again) == ReadBytes(path));  // compared as a truth value: the bytes would fill the screen
}

// Reopening the file beside its own entries: each read entry takes a _2 name, and the file's links
// must join those renamed entries, never the older entries bearing the file's names.
TEST_F(ProjectFileTest, OpeningBesideEntriesOfTheSameNamesLinksOnlyTheFilesOwnEntries) {
  BuildSheet();
  const std::string path = SaveAndClear("sheet.tsp");
  ASSERT_EQ(Open(path).path, path);
  // An older entry named like a frame of the file, and already a frame elsewhere.
  RectPtr other = AddPicture("other", 2, 2, 9);
  // The fresh m1 is a frame of other, so the older marker has no frame and a frame named m1
  // already belongs to another set.
  sheet.Remove(sheet.FindName("m1"));
  RectPtr oldM1 = AddPicture("m1", 2, 2, 10);
  TSheet::LinkFrame(other, oldM1);

  ASSERT_EQ(Open(path).path, path);
  // Older entries stay first; the file's entries follow in file order, each with _2 because every
  // one of its names is taken.
  EXPECT_EQ(Names(),
            "gap hero glyph_65 caf\xC3\xA9 x\xC3\xBF walk2 walk walk1 marker other m1 "
            "gap_2 hero_2 glyph_65_2 caf\xC3\xA9_2 x\xC3\xBF_2 walk2_2 walk_2 walk1_2 marker_2 m1_2");
  EXPECT_EQ(FrameNames(sheet.FindName("walk")), "walk1 walk2");
  EXPECT_EQ(FrameNames(sheet.FindName("walk_2")), "walk1_2 walk2_2");
  EXPECT_EQ(FrameNames(sheet.FindName("marker")), "");
  EXPECT_EQ(FrameNames(sheet.FindName("marker_2")), "m1_2");
  // The file's link from marker to m1 went to marker_2 and m1_2, so other keeps its m1.
  EXPECT_EQ(FrameNames(other), "m1");
  EXPECT_TRUE(notices.messages.empty());
  ExpectSoundSheet(sheet);
}

// A record written field by field, for files that a sheet cannot produce.
std::string FrameRecord(const std::string& name, const std::string& rootName, int index) {
  std::ostringstream out;
  WriteInt(out, TRect::ANIMFRAME);
  WriteText(out, "");
  WriteDouble(out, 0);
  WriteText(out, name);
  // The eight int fields, the same for every crafted frame; only name, root and index vary between
  // cases.
  for (int value : {2, 2, 0, 0, 0, 1, 1, 1}) WriteInt(out, value);
  WriteText(out, rootName);
  WriteInt(out, index);
  WritePng(Picture(2, 2, index), out, 5);
  return out.str();
}

// Each crafted file starts with the records of plain pictures A and B and appends frame records; a
// link that would break a set is dropped while its entry still loads, renamed with _2 if its name
// is taken.
TEST_F(ProjectFileTest, LinksThatWouldBreakTheSetsAreSkipped) {
  RectPtr a = AddPicture("A", 2, 2, 1);
  RectPtr b = AddPicture("B", 2, 2, 2);
  std::ostringstream roots;
  SaveRecord(*a, roots);
  SaveRecord(*b, roots);
  sheet.Clear();
  struct Case {
    const char* what;
    std::string records;
    const char* framesOfA;
    const char* framesOfB;
    const char* names;
  };
  const std::vector<Case> cases = {
      {"a frame under two roots", FrameRecord("f", "A", 0) + FrameRecord("f", "B", 0), "f", "", "A B f f_2"},
      {"a frame twice under one root", FrameRecord("f", "A", 0) + FrameRecord("f", "A", 1), "f", "", "A B f f_2"},
      {"a root that is a frame", FrameRecord("f", "B", 0) + FrameRecord("B", "A", 0), "B", "", "A B f B_2"},
      {"a frame of itself", FrameRecord("A", "A", 0), "", "", "A B A_2"},
      {"a frame before its root, slots left empty", FrameRecord("f", "B", 3), "", "f", "A B f"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // Every case reads into an empty sheet, so the expected names carry no suffixes from earlier
    // cases.
    sheet.Clear();
    WriteBytes(dir.File("crafted.tsp"), roots.str() + test.records);
    // Skipped links are no failure: the open still returns its path and raises no notice.
    ASSERT_FALSE(Open(dir.File("crafted.tsp")).path.empty());
    EXPECT_EQ(Names(), test.names);
    EXPECT_EQ(FrameNames(sheet.FindName("A")), test.framesOfA);
    EXPECT_EQ(FrameNames(sheet.FindName("B")), test.framesOfB);
    ExpectSoundSheet(sheet);
  }
  EXPECT_TRUE(notices.messages.empty());
}

// The project holds each picture itself: the source is deleted before opening, yet pixels, path
// and lastMod come back.
TEST_F(ProjectFileTest, PicturesComeFromTheProjectAfterTheirSourceFilesAreGone) {
  const std::string source = dir.File("hero.png");
  ASSERT_TRUE(WritePng(Picture(6, 4, 3), source, 5));
  RectPtr hero = sheet.Load(source);
  ASSERT_TRUE(hero);
  const double lastMod = hero->lastMod;
  const std::string path = SaveAndClear("sheet.tsp");
  std::filesystem::remove(source);

  ASSERT_EQ(Open(path).path, path);
  ASSERT_EQ(sheet.rectList.Count(), 1);
  RectPtr copy = sheet.FindName("hero");
  EXPECT_EQ(copy->file, source);
  EXPECT_EQ(copy->lastMod, lastMod);
  EXPECT_TRUE(SamePixels(copy->img->Lock(), Picture(6, 4, 3)));
}

// A picture with applied effects differs from its file; the project keeps
// which pictures do (their earlier pictures it does not keep), so that the
// effects are not dropped by a reload after the project is opened again. The
// lines that say so ride in the settings record, which readers before them
// read as settings all the same.
TEST_F(ProjectFileTest, PicturesWithEffectsAreMarkedSoAfterOpening) {
  AddPicture("plain", 2, 2, 1);
  // An undo step is all that sets glowing apart from plain, and it comes back marked.
  AddPicture("glowing", 2, 2, 2)->PushUndo();
  AddSpacer("gap", 4, 4, 1, 2, 3);
  // An entry marked already, as after an earlier open, stays marked with no undo step of its own.
  AddPicture("reopened", 2, 2, 3)->savedEffects = true;
  const std::string path = SaveAndClear("effects.tsp");
  ASSERT_TRUE(Open(path).complete);
  std::string marked;
  for (const auto& entry : sheet.rectList) marked += entry->savedEffects ? '1' : '0';
  // In sheet order plain, glowing, gap and reopened give 0, 1, 0, 1.
  EXPECT_EQ(marked, "0101");
  EXPECT_EQ(ProjectSettingsOf(path), TExportSettings{});
  // The lines carry the zero-based positions of glowing (1) and reopened (3).
  EXPECT_TRUE(ReadBytes(path).ends_with("effects=1\neffects=3\n"));
}

TEST_F(ProjectFileTest, EmptySheetGivesAnEmptyFileThatOpensToNothing) {
  const std::string path = dir.File("empty.tsp");
  const TProjectOutcome saved = SaveProjectFile(sheet, path);
  EXPECT_EQ(saved.path, path);
  // With no entries nothing at all is written, and reading zero bytes is a complete open.
  EXPECT_EQ(ReadBytes(path), "");
  const TProjectOutcome opened = Open(path);
  EXPECT_EQ(opened.path, path);
  EXPECT_TRUE(opened.complete);
  EXPECT_TRUE(sheet.rectList.Empty());
  EXPECT_TRUE(notices.messages.empty());
}

// A file whose records all ask for one name: each entry takes the next free
// number. Opening it once tried every taken number for every record, which
// made a file of this size take minutes; a removal in between frees its number
// for the next record that asks.
TEST_F(ProjectFileTest, ThousandsOfRecordsOfOneNameAreNumberedInOrder) {
  constexpr int kRecords = 10000;
  std::ostringstream bytes;
  for (int i = 0; i < kRecords; ++i) {
    for (int32_t field : {0, 0}) WriteInt(bytes, field);  // kind, file
    WriteDouble(bytes, 0);
    WriteText(bytes, "name");
    // No picture follows these fields, so each record ends here.
    for (int32_t field : {2, 2, 0, 0, 0, 1, 2, 3}) WriteInt(bytes, field);
  }
  const std::string path = dir.File("one_name.tsp");
  WriteBytes(path, bytes.str());
  ASSERT_TRUE(OpenProjectFile(sheet, path).complete);
  ASSERT_EQ(sheet.rectList.Count(), kRecords);
  // The first record keeps "name" and the nth takes name_n from 2 upward, so the last is
  // name_10000.
  int n = 1;
  for (const auto& entry : sheet.rectList) {
    ASSERT_EQ(entry->name, n == 1 ? "name" : "name_" + std::to_string(n));
    ++n;
  }
  sheet.Remove(sheet.FindName("name_5000"));
  // 10000 more join 9999: the first takes the freed name_5000 at index 9999, the next name_10001
  // at 10000, and the last name_19999 at 19998.
  ASSERT_TRUE(OpenProjectFile(sheet, path).complete);
  EXPECT_EQ(sheet.FindIndex(sheet.FindName("name_5000")), kRecords - 1);
  EXPECT_EQ(sheet.FindIndex(sheet.FindName("name_10001")), kRecords);
  EXPECT_EQ(sheet.FindIndex(sheet.FindName("name_19999")), 2 * kRecords - 2);
}

TEST_F(ProjectFileTest, UnopenablePathsLeaveSheetAndTitleAlone) {
  AddSpacer("gap", 8, 8, 145, 145, 85);
  const std::pair<std::string, std::string> cases[] = {{dir.File("missing.tsp"), "No such file or directory"},
                                                       {dir.File(""), "Is a directory"}};
  for (const auto& [path, reason] : cases) {
    const TProjectOutcome opened = Open(path);
    EXPECT_EQ(opened.path, "");
    EXPECT_EQ(notices.messages.back(), (RecordingNotices::Message{"Open Failed: " + path + ": " + reason, false}));
  }
  EXPECT_EQ(notices.messages.size(), 2u);
  // Neither failed open added or removed an entry.
  EXPECT_EQ(Names(), "gap");
}

TEST_F(ProjectFileTest, FileThatCannotBeCreatedIsReported) {
  AddSpacer("gap", 8, 8, 145, 145, 85);
  const std::string path = dir.File("no-such-folder/sheet.tsp");
  const TProjectOutcome saved = SaveProjectFile(sheet, path);
  EXPECT_EQ(saved.path, "");
  EXPECT_EQ(notices.messages,
            (Messages{{"Save Failed: Cannot create file: " + path + ": No such file or directory", false}}));
}

TEST_F(ProjectFileTest, WriteErrorAfterCreatingTheFileIsReportedNotSuccess) {
  AddPicture("hero", 64, 64, 1);
  // /dev/full opens but fails every write, so the error is caught after the file exists.
  const TProjectOutcome saved = SaveProjectFile(sheet, "/dev/full");
  EXPECT_EQ(saved.path, "");
  EXPECT_FALSE(saved.complete);
  EXPECT_EQ(notices.messages,
            (Messages{{"Save Failed: Cannot write file: /dev/full: No space left on device", false}}));
}

TEST_F(ProjectFileTest, FailedSaveKeepsThePreviousProject) {
  AddSpacer("gap", 8, 8, 145, 145, 85);
  const std::string path = dir.File("sheet.tsp");
  ASSERT_EQ(SaveProjectFile(sheet, path).path, path);
  const std::string good = ReadBytes(path);
  AddPicture("big", 128, 128, 1);
  {
    // For its scope the limit allows 100 bytes past the good file, too few for the 128 by 128
    // picture.
    const FileSizeLimit diskFull(good.size() + 100);
    EXPECT_EQ(SaveProjectFile(sheet, path).path, "");
  }
  EXPECT_EQ(notices.messages, (Messages{{"Save Failed: Cannot write file: " + path + ": File too large", false}}));
  // The earlier project is unchanged and no other file is left in the directory.
  EXPECT_EQ(ReadBytes(path), good);
  EXPECT_EQ(dir.Listing(), std::vector<std::string>{"sheet.tsp"});
}

// One byte a character cannot tell two names beyond Latin-1 apart, and the
// sets are linked again by name: such a save would merge or lose sets.
TEST_F(ProjectFileTest, NamesAndPathsBeyondLatin1AreRefusedAndTheFileKept) {
  const std::string path = dir.File("sheet.tsp");
  WriteBytes(path, "earlier project");
  const std::vector<std::pair<std::string, std::string>> cases = {
      // name, file
      {"\xE6\x97\xA5", ""},
      {"sun", "/art/\xE6\x97\xA5.png"},
  };
  for (const auto& [name, file] : cases) {
    sheet.Clear();
    notices.messages.clear();
    AddPicture(name, 2, 2, 1)->file = file;
    EXPECT_EQ(SaveProjectFile(sheet, path).path, "");
    // A bad name is reported alone; a bad path is reported with the name of its entry.
    const std::string what = file.empty() ? "name \"" + name + "\"" : "file path \"" + file + "\" of the entry \"sun\"";
    EXPECT_EQ(notices.messages,
              (Messages{{"Save Failed: A project file cannot hold the " + what + " (a character beyond Latin-1).", false}}));
  }
  EXPECT_EQ(ReadBytes(path), "earlier project");
}

}  // namespace
}  // namespace tessarin
