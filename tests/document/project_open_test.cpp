/*
 * Tests how a document takes in a saved project, either replacing itself with it through Open or
 * appending its entries through AddProject. The fixture first gives the document its own "walk"
 * entry and a 512 x 512 texture, then saves a separate sheet with export settings to a temporary
 * project file, so each test can tell the document's own state from the file's. Open must bring in
 * the file's entries, texture and settings with an empty, unmodified history. AddProject must add
 * the entries as one undoable step and keep the document's path and settings. A cut or missing
 * file must leave everything as it was.
 */
#include <fstream>
#include <iterator>
#include <string>

#include "common/temp_dir.h"
#include "document_fixture.h"
#include "files/project_file.h"

namespace tessarin {
namespace {

// A document with work of its own, and a project file beside it: the set
// "walk" with the frame "walk1", and the spacer "gap", kept with a texture of
// 64 x 32 spaced 2 and an export to out/sheet.png.
class ProjectOpenTest : public DocumentTest {
 public:
  // The document's own "walk" collides with the project's "walk", which the add test relies on to
  // show how added entries are renamed.
  void SetUp() override {
    AddPicture("walk", 4, 4);
    document.SetTexture("Texture Size", {512, 512, 0});
    projectPath = dir.File("p.tsp");
    TSheet project(notices);
    RectPtr walk = project.CreateFromImage(TImage::FromPixmap(TPixmap(3, 3, PixelFormat::RGBA8888)), "walk", 0);
    // walk1 becomes a frame of the project's walk, so open and add must both carry that link over.
    TSheet::LinkFrame(walk, project.CreateFromImage(TImage::FromPixmap(TPixmap(3, 3, PixelFormat::RGBA8888)), "walk1", 0));
    project.Create("gap", 2, 2, -10, -10);
    settings.atlas.size = {64, 32};
    settings.atlas.spacing = 2;
    settings.format = "json-hash";
    settings.output = "out/sheet.png";
    // Asserting here stops every test early if the project cannot be saved whole.
    ASSERT_TRUE(SaveProjectFile(project, projectPath, settings).complete);
  }

  std::string Names() const {
    std::string names;
    for (const auto& entry : document.Sheet().rectList) names += (names.empty() ? "" : " ") + entry->name;
    return names;
  }
  std::string FramesOf(const std::string& root) const {
    std::string names;
    for (const auto& frame : document.Sheet().FindName(root)->aList) names += (names.empty() ? "" : " ") + frame->name;
    return names;
  }
  // A copy of the project cut short inside its last record.
  std::string DamagedProject() const {
    std::ifstream in(projectPath, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return dir.Write("damaged.tsp", bytes.substr(0, bytes.size() - 5));
  }

  TempDir dir;
  std::string projectPath;
  TExportSettings settings;
};

TEST_F(ProjectOpenTest, OpenMakesTheProjectTheDocumentWithAFreshCleanHistory) {
  ASSERT_TRUE(document.Open(projectPath));
  EXPECT_EQ(Names(), "walk walk1 gap");
  EXPECT_EQ(FramesOf("walk"), "walk1");
  // The file's 64 x 32 texture with spacing 2 replaces the document's 512 x 512.
  EXPECT_EQ(document.Texture(), (TTextureSettings{64, 32, 2}));
  // The document holds the output as an absolute path; the settings are those of the file.
  EXPECT_EQ(document.ExportSettings().output, dir.File("out/sheet.png"));
  // Rebasing the absolute output against the project path must give back exactly the settings that
  // were saved.
  EXPECT_EQ(SettingsMovedTo(document.ExportSettings(), "", projectPath), settings);
  EXPECT_EQ(document.ProjectPath(), projectPath);
  EXPECT_FALSE(document.IsModified());
  EXPECT_FALSE(document.CanUndo());
  EXPECT_FALSE(document.CanRedo());
  // The last notice after Open carries all five change flags together.
  EXPECT_EQ(told.back(), kSheetChanged | kTextureChanged | kExportChanged | kPathsChanged | kHistoryChanged);
}

TEST_F(ProjectOpenTest, AProjectWithoutSettingsOpensWithTheDefaults) {
  TSheet bare(notices);
  bare.Create("gap", 2, 2, -10, -10);
  const std::string path = dir.File("bare.tsp");
  ASSERT_TRUE(SaveProjectFile(bare, path).complete);
  ASSERT_TRUE(document.Open(path));
  const TAtlasOptions defaults;
  EXPECT_EQ(document.Texture(), (TTextureSettings{defaults.size.width, defaults.size.height, defaults.spacing}));
  EXPECT_TRUE(document.ExportSettings().IsDefault());
}

TEST_F(ProjectOpenTest, AddAppendsTheEntriesAsOneStepAndKeepsTheDocumentsPathAndSettings) {
  document.MarkSaved(dir.File("mine.tsp"));
  ASSERT_TRUE(document.AddProject(projectPath));
  // The added "walk" becomes walk_2 because the document already has a walk, and walk1 is linked
  // to walk_2, not to the document's own walk.
  EXPECT_EQ(Names(), "walk walk_2 walk1 gap");
  EXPECT_EQ(FramesOf("walk_2"), "walk1");
  EXPECT_EQ(FramesOf("walk"), "");
  // The step is named after the added file.
  EXPECT_EQ(document.UndoName(), "Add p.tsp");
  EXPECT_EQ(document.Texture(), (TTextureSettings{512, 512, 0}));
  EXPECT_TRUE(document.ExportSettings().output.empty());
  EXPECT_EQ(document.ProjectPath(), dir.File("mine.tsp"));
  EXPECT_TRUE(document.IsModified());
  // Undo returns to the state at MarkSaved, so the document reads unmodified again.
  document.Undo();
  EXPECT_EQ(Names(), "walk");
  EXPECT_FALSE(document.IsModified());
  document.Redo();
  EXPECT_EQ(Names(), "walk walk_2 walk1 gap");
  EXPECT_EQ(FramesOf("walk_2"), "walk1");
}

// A file that fails half-way is no project: neither way of opening it changes the document.
TEST_F(ProjectOpenTest, AFileThatCannotBeReadWholeChangesNothing) {
  const std::string damaged = DamagedProject();
  const std::string missing = dir.File("missing.tsp");
  // Each path is tried with both Open and AddProject, giving two notices per path and four in all:
  // the damaged file's first at index 0, the missing file's Open notice at index 2.
  for (const std::string& path : {damaged, missing}) {
    const std::string before = State();
    const std::string undoName = document.UndoName();
    EXPECT_FALSE(document.Open(path)) << path;
    EXPECT_FALSE(document.AddProject(path)) << path;
    EXPECT_EQ(State(), before) << path;
    EXPECT_EQ(document.UndoName(), undoName) << path;
    EXPECT_EQ(document.ProjectPath(), "") << path;
    // The fixture added a picture and never saved, and a failed open keeps that modified state.
    EXPECT_TRUE(document.IsModified()) << path;
  }
  ASSERT_EQ(notices.messages.size(), 4u);
  EXPECT_TRUE(notices.messages[0].text.starts_with("Error Reading File: " + damaged + ": ")) << notices.messages[0].text;
  EXPECT_EQ(notices.messages[2].text, "Open Failed: " + missing + ": No such file or directory");
}

}  // namespace
}  // namespace tessarin
