/*
 * Checks how pivots and nine-slice marks are stored in a project file and read back. The marks are
 * written as "pivot=" and "nine-slice=" lines inside the settings record that follows the entry
 * records, each starting with the index of the entry it belongs to. A project with no marks must
 * save byte for byte as before. Malformed lines make the whole open fail with a single error
 * naming the line, while well-formed lines whose index lies past the last entry are ignored.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "files/binary_io.h"
#include "files/project_file.h"
#include "files/project_record.h"
#include "files_fixture.h"

namespace tessarin {
namespace {

// Builds the sheet and saves it under the test's temporary folder.
class EntryMarksProjectTest : public FilesTest {
 protected:
  // A picture, a set of two frames and a spacer, with no pivot or nine-slice.
  void BuildSheet() {
    AddPicture("button", 12, 10, 1);
    RectPtr walk = AddPicture("walk", 4, 4, 2);
    TSheet::LinkFrame(walk, AddPicture("walk1", 4, 4, 3));
    AddSpacer("gap", 6, 6, 1, 2, 3);
  }
  // Looks an entry up by name in the fixture's sheet.
  RectPtr Entry(const std::string& name) const { return sheet.FindName(name); }
  // Saves the sheet to a file of the given name, expects the save to be complete and returns the
  // path for reading back.
  std::string Saved(const std::string& name) {
    const std::string path = dir.File(name);
    EXPECT_TRUE(SaveProjectFile(sheet, path).complete);
    return path;
  }
};

TEST_F(EntryMarksProjectTest, PivotsAndNineSlicesComeBackExactlyAndAProjectWithoutThemIsUnchanged) {
  BuildSheet();
  const std::string plain = ReadBytes(Saved("plain.tsp"));
  // Fractions that no short decimal holds must come back as the same doubles.
  Entry("button")->pivot = TPivot{1.0 / 3, -0.25};
  Entry("button")->nineSlice = TNineSlice{{3, 2, 4, 1}, TEdges{1, 1, 2, 2}};
  Entry("walk1")->pivot = TPivot{0.5, 1};
  Entry("gap")->nineSlice = TNineSlice{{1, 1, 1, 1}, std::nullopt};
  const std::string path = Saved("marks.tsp");
  const std::string bytes = ReadBytes(path);
  // The marks are only added after everything a plain save writes, so older content keeps its
  // exact bytes.
  EXPECT_TRUE(bytes.starts_with(plain));
  // Indices follow sheet order (button 0, walk 1, walk1 2, gap 3). A nine-slice line has nine
  // numbers when padding is present and five without it, and 1/3 is written with enough digits to
  // read back as the same double.
  EXPECT_TRUE(bytes.ends_with("pivot=0,0.3333333333333333,-0.25\nnine-slice=0,3,2,4,1,1,1,2,2\npivot=2,0.5,1\n"
                              "nine-slice=3,1,1,1,1\n"));

  sheet.Clear();
  ASSERT_TRUE(OpenProjectFile(sheet, path).complete);
  EXPECT_EQ(Entry("button")->pivot, (TPivot{1.0 / 3, -0.25}));
  EXPECT_EQ(Entry("button")->nineSlice, (TNineSlice{{3, 2, 4, 1}, TEdges{1, 1, 2, 2}}));
  EXPECT_EQ(Entry("walk")->pivot, std::nullopt);
  EXPECT_EQ(Entry("walk1")->pivot, (TPivot{0.5, 1}));
  EXPECT_EQ(Entry("walk1")->nineSlice, std::nullopt);
  EXPECT_EQ(Entry("gap")->nineSlice, (TNineSlice{{1, 1, 1, 1}, std::nullopt}));
  // The mark lines must not be taken as export settings, so the settings still equal their
  // defaults.
  EXPECT_EQ(ProjectSettingsOf(path), TExportSettings{});
  // Saving the reopened sheet gives the same bytes, so reading and writing are exact inverses.
  EXPECT_TRUE(ReadBytes(Saved("again.tsp")) == bytes);

  for (const auto& entry : sheet.rectList) entry->pivot.reset(), entry->nineSlice.reset();
  EXPECT_TRUE(ReadBytes(Saved("cleared.tsp")) == plain);
}

// The entries' records followed by a settings record of the text.
std::string WithSettingsText(const TSheet& sheet, const std::string& text) {
  // The settings record is written as its kind number followed by the given text, after the
  // records for the sheet's entries.
  std::ostringstream out;
  EXPECT_TRUE(WriteProjectRecords(sheet, out, "", TExportSettings{}));
  WriteInt(out, kSettingsKind);
  WriteText(out, text);
  return out.str();
}

TEST_F(EntryMarksProjectTest, MalformedLinesMakeTheFileUnreadableAndLinesPastTheEntriesAreSkipped) {
  BuildSheet();
  // Both forms end the error message that follows the offending line.
  const std::string pivotForm = " is not INDEX,X,Y";
  const std::string sliceForm =
      " is not INDEX,LEFT,TOP,RIGHT,BOTTOM with pixels from 0 to 16384, and as much padding or none";
  // In order: a missing Y, a non-number, infinity, a negative index, too few edges, a negative
  // edge, padding with only two of its four values, and an edge above 16384.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"pivot=0,0.5", "pivot=0,0.5" + pivotForm},
      {"pivot=0,half,1", "pivot=0,half,1" + pivotForm},
      {"pivot=0,inf,1", "pivot=0,inf,1" + pivotForm},
      {"pivot=-1,0.5,1", "pivot=-1,0.5,1" + pivotForm},
      {"nine-slice=0,1,1,1", "nine-slice=0,1,1,1" + sliceForm},
      {"nine-slice=0,1,1,1,-1", "nine-slice=0,1,1,1,-1" + sliceForm},
      {"nine-slice=0,1,1,1,1,2,2", "nine-slice=0,1,1,1,1,2,2" + sliceForm},
      {"nine-slice=0,1,1,1,16385", "nine-slice=0,1,1,1,16385" + sliceForm},
  };
  for (const auto& [line, error] : cases) {
    const std::string path = dir.File("bad.tsp");
    WriteBytes(path, WithSettingsText(sheet, line + "\n"));
    TSheet opened(notices, 7);
    // Clears earlier notices so that the expected list holds only this open's error.
    notices.messages.clear();
    EXPECT_FALSE(OpenProjectFile(opened, path).complete) << line;
    // Exactly one error notice, naming the file and the offending line.
    const Messages expected = {{"Error Reading File: " + path + ": the entry setting " + error, false}};
    EXPECT_EQ(notices.messages, expected);
  }
  const std::string path = dir.File("past.tsp");
  // Indices 4 and 9 lie past the four entries (0 to 3), so those lines are skipped, while pivot=3
  // still applies to gap.
  WriteBytes(path, WithSettingsText(sheet, "pivot=4,0.5,0.5\nnine-slice=9,1,1,1,1\npivot=3,0,1\n"));
  sheet.Clear();
  ASSERT_TRUE(OpenProjectFile(sheet, path).complete);
  EXPECT_EQ(Entry("gap")->pivot, (TPivot{0, 1}));
  // The line for index 4 reached no entry, so button keeps no pivot.
  EXPECT_EQ(Entry("button")->pivot, std::nullopt);
}

}  // namespace
}  // namespace tessarin
