#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cli/project_settings.h"
#include "cli_fixture.h"
#include "common/pipe_rescue.h"
#include "files/binary_io.h"
#include "files/project_record.h"
#include "files/texture_png.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Runs the test's code in another working folder and comes back.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : before_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(before_); }

 private:
  fs::path before_;
};

class OwnFilesTest : public CliTest {
 protected:
  // A project at in/name of one spacer whose settings record holds text.
  std::string ProjectWithSettings(const std::string& name, const std::string& text) {
    std::ostringstream bytes;
    SilentNotices silent;
    TSheet sheet(silent, 1);
    SaveRecord(*sheet.Create("gap", 2, 2, -10, -10), bytes);
    WriteInt(bytes, kSettingsKind);
    WriteText(bytes, text);
    return dir.Write("in/" + name, bytes.str());
  }

  // Writes a picture at in/name as a texture of an earlier run, marked as one.
  void AddEarlierTexture(const std::string& name) {
    std::optional<TEncodedPng> png = EncodePngSpending(Picture(8, 8, 2), 5);
    png->SetSoftware(kTextureSoftware);
    std::ofstream out(dir.NewFile("in/" + name), std::ios::binary);
    ASSERT_TRUE(png->WriteTo(out));
  }

  // Every file under in/ with its bytes.
  std::map<std::string, std::string> Inputs() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir.File("in"))) {
      if (entry.is_regular_file()) files[entry.path().string()] = ReadBytes(entry.path().string());
    }
    return files;
  }
};

// An output that is a file the run reads, or that is no texture file, is
// refused before anything is written, whatever its spelling and wherever it
// comes from.
TEST_F(OwnFilesTest, OutputsOverInputsAndTexturePathsThatAreNoPngAreRefused) {
  const std::string hero = AddPicture("hero.png", 3, 3, 1);
  const std::string notes = dir.Write("in/notes.txt", "my notes");
  const std::string project = ProjectWithSettings("p.tsp", "output=hero.png\n");
  const std::string noPng = ProjectWithSettings("text.tsp", "output=notes.txt\n");
  fs::create_symlink(hero, Out("link.png"));
  const std::string over = "An output would be written over a file this run reads: ";
  const struct {
    std::vector<std::string> inputs;
    std::string output, projectPath, notice;
  } cases[] = {
      {{hero}, hero, "", over + hero + "; nothing was written."},
      {{hero}, dir.File("in/../in/hero"), "", over + dir.File("in/../in/hero.png") + "; nothing was written."},
      {{dir.File("in")}, Out("link.png"), "", over + Out("link.png") + "; nothing was written."},
      {{hero}, Out("a.png"), hero, over + hero + "; nothing was written."},
      {{project}, Out("a.png"), project, over + project + "; nothing was written."},
      {{project, hero}, "", "", over + dir.File("in/hero.png") + "; nothing was written."},
      {{hero}, notes, "", "The texture path must end in .png or .webp: " + notes},
      {{noPng}, "", "", "The texture path must end in .png or .webp: " + dir.File("in/notes.txt")},
      {{hero}, dir.File("out") + "/", "", "The texture path names a folder, not a file: " + dir.File("out") +
                                              "/ (give a file such as atlas.png)"},
      {{hero}, dir.File("out/."), "", "The texture path names a folder, not a file: " + dir.File("out/.") +
                                          " (give a file such as atlas.png)"},
  };
  const auto before = Inputs();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output + " " + c.projectPath);
    notices.messages.clear();
    PackOptions options;
    options.inputs = c.inputs;
    options.output = c.output;
    options.projectPath = c.projectPath;
    EXPECT_EQ(Run(options), kExitUsage);
    EXPECT_EQ(notices.messages, (Messages{{c.notice, true}}));
    EXPECT_EQ(Inputs(), before);
    EXPECT_EQ(dir.Listing("out"), Names{"link.png"});
  }
}

// Textures that runs wrote into a folder they read (the texture and the pages
// of an earlier run with more of them) are never packed again, however the
// output is spelled, also through a project's kept folder; a source picture
// spelled like a page is.
TEST_F(OwnFilesTest, ARunsOwnOutputsInAFolderItReadsAreNeverInputs) {
  AddPicture("hero.png", 3, 3, 1);
  for (const char* earlier : {"atlas.png", "atlas-0.png", "atlas-12.png"}) AddEarlierTexture(earlier);
  AddPicture("atlas-x.png", 2, 2, 3);
  AddPicture("atlas-1.png", 2, 2, 4);
  fs::create_directory_symlink(dir.File("in"), dir.File("linked"));
  PackOptions options;
  options.inputs = {dir.File("in") + "/"};
  options.output = dir.File("linked/./atlas.png");
  options.projectPath = Out("p.tsp");
  EXPECT_EQ(Run(options), kExitDone) << out.str();
  EXPECT_EQ(RowNames(ReadBytes(dir.File("in/atlas.tsi"))), (Names{"atlas-1", "atlas-x", "hero"}));

  // The project keeps the folder; run again, it reads it and adds nothing.
  PackOptions again;
  again.inputs = {Out("p.tsp")};
  again.output = dir.File("in/atlas.png");
  EXPECT_EQ(Run(again), kExitDone) << out.str();
  EXPECT_EQ(RowNames(ReadBytes(dir.File("in/atlas.tsi"))), (Names{"atlas-1", "atlas-x", "hero"}));
}

// A texture written before the output changed from .png to .webp (or back) is
// still the run's own; a source picture of that name is not.
TEST_F(OwnFilesTest, ATextureOfTheOtherFileTypeIsStillTheRunsOwn) {
  AddPicture("hero.png", 3, 3, 1);
  AddEarlierTexture("atlas.png");
  AddPicture("sheet.png", 2, 2, 4);
  for (const char* output : {"in/atlas.webp", "in/sheet.webp"}) {
    PackOptions options;
    options.inputs = {dir.File("in")};
    options.output = dir.File(output);
    EXPECT_EQ(Run(options), kExitDone) << out.str();
  }
  EXPECT_EQ(RowNames(ReadBytes(dir.File("in/atlas.tsi"))), (Names{"hero", "sheet"}));
  EXPECT_EQ(RowNames(ReadBytes(dir.File("in/sheet.tsi"))), (Names{"atlas", "hero", "sheet"}));
}

// A project saved from folder inputs names its files as its folder places
// them: run from any working folder it makes the same sheet.
TEST_F(OwnFilesTest, AProjectGivesTheSameSheetFromAnyWorkingFolder) {
  AddPicture("art/a.png", 3, 3, 1);
  AddPicture("art/sub/b.png", 3, 3, 2);
  const std::string project = dir.NewFile("projects/p.tsp");
  {
    InFolder here(dir.Path());
    PackOptions options;
    options.inputs = {"in/art"};
    options.scan = {true, EntryNaming::Relative};
    options.given = {"recursive", "names"};
    options.projectPath = "projects/p.tsp";
    ASSERT_EQ(Run(options), kExitDone) << out.str();
  }
  for (const std::string& folder : {dir.Path(), dir.File("projects"), dir.File("in/art/sub")}) {
    SCOPED_TRACE(folder);
    InFolder there(folder);
    PackOptions options;
    options.inputs = {fs::relative(project).string()};
    options.output = Out("sheet.png");
    EXPECT_EQ(Run(options), kExitDone) << out.str();
    EXPECT_EQ(RowNames(ReadBytes(Out("sheet.tsi"))), (Names{"a", "sub/b"}));
  }
}

// A pipe where a picture, project, font or texture is expected is refused at
// once with its path, never waited on.
TEST_F(OwnFilesTest, APipeWhereAFileIsExpectedIsRefusedAtOnce) {
  const std::string hero = AddPicture("hero.png", 3, 3, 1);
  for (const char* name : {"in/pipe.png", "in/pipe.tsp", "in/pipe.ttf", "out/pipe.png"}) {
    ASSERT_EQ(mkfifo(dir.NewFile(name).c_str(), 0600), 0) << name;
  }
  const std::string picture = dir.File("in/pipe.png"), project = dir.File("in/pipe.tsp");
  const std::string font = dir.File("in/pipe.ttf"), texture = dir.File("out/pipe.png");
  const struct {
    std::string input, font, output, pipe, notice;
    int exitCode;
  } cases[] = {
      {picture, "", Out("a.png"), picture, "Could not load: " + picture + " (not a regular file)", kExitInput},
      {project, "", Out("a.png"), project, "Open Failed: " + project + ": not a regular file", kExitInput},
      {hero, font, Out("a.png"), font, "Could not load font: " + font, kExitInput},
      {hero, "", texture, texture, "Error saving image: " + texture + ": not a regular file; no file was changed.",
       kExitOutput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    notices.messages.clear();
    PackOptions options;
    options.inputs = {c.input};
    if (!c.font.empty()) options.fonts = {c.font};
    options.output = c.output;
    options.format = "none";
    const PipeRescue rescue(c.pipe);
    EXPECT_EQ(Run(options), c.exitCode);
    EXPECT_FALSE(rescue.Rescued());
    EXPECT_EQ(notices.messages, (Messages{{c.notice, c.exitCode == kExitOutput}}));
  }
}

// A value a project's settings cannot hold names the file, the key and the value.
TEST_F(OwnFilesTest, AProjectValueThatIsNotOneOfItsSettingsValuesIsNamed) {
  const struct {
    std::string text, reason;
  } cases[] = {
      {"scale=9\n", "the export setting scale=9 is not one of its values (above 0 and at most 4)"},
      {"format=bogus\n", "the export setting format=bogus is not one of its values (cocos, dge, monkeyti, "
                         "tessimage, json-hash, json-array, sparrow, libgdx, bmfont, bmfont-xml, phaser3, css, "
                         "cocos2d-plist, none)"},
  };
  for (const auto& c : cases) {
    notices.messages.clear();
    const std::string project = ProjectWithSettings("range.tsp", c.text);
    PackOptions options;
    options.inputs = {project};
    options.output = Out("sheet.png");
    EXPECT_EQ(Run(options), kExitInput);
    EXPECT_EQ(notices.messages, (Messages{{"Error Reading File: " + project + ": " + c.reason, false}}));
    EXPECT_EQ(dir.Listing("out"), Names{});
  }
}

}  // namespace
}  // namespace tessarin
