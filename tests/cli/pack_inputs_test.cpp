/*
 * Checks how inputs enter a run. Files and folders are added in the order given, and a folder adds
 * only its own image files, sorted by name. A repeated file becomes a second entry with a suffix.
 * An empty folder still yields a texture and an empty descriptor, the summary uses the singular
 * for one entry, and an unreadable input stops the run before any output is written.
 */
#include <filesystem>

#include "cli_fixture.h"

namespace tessarin {
namespace {

using Names = std::vector<std::string>;

class PackInputsTest : public CliTest {};

// Expected order: z, then the folder's images with B before a (upper case sorts first), then y,
// then z again as z_2 because its name is taken.
TEST_F(PackInputsTest, FilesAndFolderImagesAreAddedInTheOrderGivenAndAFolderByName) {
  const std::string first = AddPicture("z.png", 2, 2, 1);
  // The folder's image files by extension in any letter case, whatever their
  // bytes; other files, sub-folders and what they hold are left out.
  AddPicture("set/c.bmp", 2, 2, 2);
  AddPicture("set/B.JPG", 2, 2, 3);
  AddPicture("set/a.png", 2, 2, 4);
  AddPicture("set/d.jpeg", 2, 2, 5);
  // Files whose extension is not an image type, pictures in sub-folders, and the folder named
  // g.png below are all left out.
  AddPicture("set/e.txt", 2, 2, 6);
  AddPicture("set/sub/f.png", 2, 2, 7);
  std::filesystem::create_directory(dir.NewFile("set/g.png"));
  const std::string last = AddPicture("y.png", 2, 2, 8);

  PackOptions options;
  // The first file is given twice to show that duplicates are kept and renamed.
  options.inputs = {first, dir.NewFile("in/set"), last, first};
  options.output = Out("sheet.png");
  EXPECT_EQ(Run(options), kExitDone);
  EXPECT_EQ(RowNames(ReadBytes(Out("sheet.tsi"))), (Names{"z", "B", "a", "c", "d", "y", "z_2"}));
  EXPECT_EQ(notices.messages, Messages{});
}

TEST_F(PackInputsTest, AnEmptyFolderAddsNothing) {
  std::filesystem::create_directories(dir.NewFile("in/empty"));
  PackOptions options;
  options.inputs = {dir.NewFile("in/empty")};
  options.output = Out("sheet.png");
  options.format = "dge";
  EXPECT_EQ(Run(options), kExitDone);
  // The dge descriptor of an empty sheet holds only the texture name and a count of 0, yet both
  // files are still written.
  EXPECT_EQ(ReadBytes(Out("sheet.tsi")), CrLfLines({"sheet.png", "0"}));
  EXPECT_EQ(out.str(), "0 entries, 0 packed, 0 not packed; wrote " + Out("sheet.png") + ", " + Out("sheet.tsi") + "\n");
}

TEST_F(PackInputsTest, OneEntryIsCountedInTheSingular) {
  PackOptions options;
  options.inputs = {AddPicture("hero.png", 2, 2, 1)};
  EXPECT_EQ(Run(options), kExitDone);
  // No output path is set, so the summary ends with "no files written".
  EXPECT_EQ(out.str(), "1 entry, 1 packed, 0 not packed; no files written\n");
}

// An input that cannot be read ends the run before anything is written, also
// after good inputs and with every output asked for.
TEST_F(PackInputsTest, AnUnreadableInputWritesNothing) {
  const std::string good = AddPicture("good.png", 3, 3, 1);
  const std::string project = AddAnimationProject("anim.tsp");
  const std::string cut = dir.NewFile("in/cut.tsp");
  const std::string whole = ReadBytes(project);
  // Cutting the last 20 bytes leaves a project that ends early, so it is read as a truncated file
  // and not as a missing one.
  WriteBytes(cut, whole.substr(0, whole.size() - 20));
  const std::string notPng = dir.NewFile("in/text.png");
  WriteBytes(notPng, "not a picture");
  const std::string missing = dir.NewFile("in/missing.png");
  const std::string missingProject = dir.NewFile("in/missing.tsp");

  const struct {
    std::string input;
    std::string notice;
  } cases[] = {
      {missing, "Could not load: " + missing + " (No such file or directory)"},
      {notPng, "Could not load: " + notPng + " (not a PNG, JPEG or BMP file)"},
      {missingProject, "Open Failed: " + missingProject + ": No such file or directory"},
      {cut, "Error Reading File: " + cut + ": Unexpected end of file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    notices.messages.clear();
    PackOptions options;
    // The good picture comes before and after the bad input, so the run has already read some
    // inputs when it stops.
    options.inputs = {good, c.input, good};
    options.output = Out("sheet.png");
    options.projectPath = Out("sheet.tsp");
    EXPECT_EQ(Run(options), kExitInput);
    EXPECT_EQ(notices.messages, (Messages{{c.notice, false}}));
    EXPECT_EQ(out.str(), "");
    // A texture and a project were both asked for, yet neither exists.
    EXPECT_EQ(dir.Listing("out"), Names{});
  }
}

}  // namespace
}  // namespace tessarin
