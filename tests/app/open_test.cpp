/*
 * Drives the main window through its menu actions to check what opening a project file or an atlas
 * does to the open document, its undo history, its title and the file on disk. The fixture's
 * requesters and notices answer from queues, so every path, open choice and save answer has to be
 * queued before the command that consumes it. Open queues a path and then runs the open action,
 * AddImage queues a file list and presses the first list toolbar slot, and Run processes pending
 * events so each command's effects are in place before the next check. WriteProject builds and
 * saves a sheet apart from the window, so its bytes can be compared later.
 */
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/command_table.h"
#include "app/dialog_requesters.h"
#include "app/open_choice_box.h"
#include "app_fixture.h"
#include "files/project_file.h"

namespace tessarin {
namespace {

// An unopenable file leaves the stream failed and the iterator range empty, so a missing file
// reads as an empty string.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class OpenTest : public AppTest {
 protected:
  void Run(const std::string& id) {
    window->Action(id).trigger();
    QApplication::processEvents();
  }
  // A project file "p.tsp" of the spacer "gap" and the picture "hero", kept with
  // a texture of 64 x 32.
  std::string WriteProject() {
    // The notices of this throwaway sheet are collected here, which keeps them out of the
    // fixture's notices that the tests inspect.
    RecordingNotices quiet;
    TSheet project(quiet);
    project.Create("gap", 4, 4, -10, -10);
    project.CreateFromImage(TImage::FromPixmap(Solid(8, 8, 0xFF00FF00)), "hero", 0);
    TExportSettings settings;
    // A 64-pixel width differs from the window's 256, so a later width of 64 proves the texture
    // size came from the file.
    settings.atlas.size = {64, 32};
    const std::string path = dir.File("p.tsp");
    // Later byte comparisons rely on a fully written file, so a partial save fails the test here.
    EXPECT_TRUE(SaveProjectFile(project, path, settings).complete);
    return path;
  }
  // Unsaved work: a picture added with Add Image.
  void AddImage(const std::string& name) {
    // The queued list of one 4 x 4 picture is what the add requester hands back when the toolbar
    // slot is pressed.
    requesters.fileLists.push_back({WritePicture(name + ".png", 4, 4)});
    Press(window->ListToolbarSlots()[0]);
  }
  void Open(const std::string& path) {
    // The open requester takes this path off the queue; Open therefore needs no dialog handler.
    requesters.answers.push_back(path);
    Run("MENU_OPENPROJECT");
  }
  std::string Rows() { return AppTest::Rows(window->EntryRows()); }
  TDocument& Document() { return window->Document(); }
};

TEST_F(OpenTest, OpenOverUnsavedWorkAsksToReplaceOrAddAndTheFileWaitsForSave) {
  const std::string project = WriteProject();
  // The snapshot lets each later check prove that opening, adding and undoing leave the file
  // untouched.
  const std::string onDisk = Bytes(project);
  AddImage("a");
  const std::string saveFirst = "The project has unsaved changes. Save them before opening " + project + "?";

  // The choice box comes before any save question, so Cancel here must leave both the rows and the
  // question list empty.
  requesters.openChoices.push_back(OpenChoice::Cancel);
  Open(project);
  EXPECT_EQ(requesters.openChoiceRequests, std::vector<std::string>{project});
  EXPECT_EQ(Rows(), "a");
  EXPECT_TRUE(notices.questions.empty());

  // Replace asks about the unsaved work first; cancelling that opens nothing.
  requesters.openChoices.push_back(OpenChoice::Replace);
  // Cancel on the save question aborts the Replace, so the single recorded question is the only
  // trace of this attempt.
  notices.saveAnswer = Notices::SaveAnswer::Cancel;
  Open(project);
  EXPECT_EQ(notices.questions, std::vector<std::string>{saveFirst});
  EXPECT_EQ(Rows(), "a");

  // Add joins the entries as one step; the document stays untitled.
  requesters.openChoices.push_back(OpenChoice::Add);
  // Add replaces nothing, so no save question is asked and the file's entries are appended after
  // "a".
  Open(project);
  EXPECT_EQ(Rows(), "a gap hero");
  EXPECT_EQ(Title(), "Quorrel's Tessarin");
  // Add keeps the document's own 256 width rather than the file's 64.
  EXPECT_EQ(Area().GetTexWidth(), 256);
  EXPECT_EQ(Document().UndoName(), "Add p.tsp");
  // One undo removes both added entries, which proves the Add was recorded as a single step.
  Run("EDIT_UNDO");
  EXPECT_EQ(Rows(), "a");

  // Discard drops the unsaved "a" without writing anything, so the project opens in its place.
  notices.saveAnswer = Notices::SaveAnswer::Discard;
  requesters.openChoices.push_back(OpenChoice::Replace);
  Open(project);
  EXPECT_EQ(Rows(), "gap hero");
  EXPECT_EQ(Title(), "Quorrel's Tessarin: " + project);
  EXPECT_EQ(Area().GetTexWidth(), 64);
  EXPECT_FALSE(window->isWindowModified());
  // Replacing only reads the file, so its bytes still match the snapshot.
  EXPECT_TRUE(Bytes(project) == onDisk);

  // Only Save writes the file.
  AddImage("b");
  EXPECT_TRUE(Bytes(project) == onDisk);
  // The document now has a project path, so Ctrl+S writes there without asking.
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Status(), "File Saved: " + project);
  EXPECT_FALSE(Bytes(project) == onDisk);
  AddImage("c");  // "File Saved" no longer holds
  // Any change clears the status line, so a stale "File Saved" is never shown.
  EXPECT_EQ(Status(), "");
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(OpenTest, OpenIsNoStepAndNothingIsUndonePastIt) {
  const std::string project = WriteProject();
  // Nothing is lost over an empty untitled document, so no choice box and no save question appear.
  Open(project);  // over an empty untitled document: no question
  EXPECT_TRUE(requesters.openChoiceRequests.empty());
  EXPECT_TRUE(notices.questions.empty());
  EXPECT_EQ(Rows(), "gap hero");
  // Opening records no undo step, so Undo is disabled right away.
  EXPECT_FALSE(window->Action("EDIT_UNDO").isEnabled());
  Run("EDIT_UNDO");
  EXPECT_EQ(Rows(), "gap hero");
  EXPECT_EQ(Area().GetTexWidth(), 64);

  // Row 0 is "gap", the first entry of the file.
  window->SelectRow(window->EntryList(), 0);
  window->Commands().RemoveSelected();
  EXPECT_EQ(Rows(), "hero");
  // The first undo restores "gap"; the other two have nothing left to take back and must not reach
  // past the open.
  for (int i = 0; i < 3; ++i) Run("EDIT_UNDO");
  EXPECT_EQ(Rows(), "gap hero");
  // Back at the opened state the window counts as unmodified and keeps the file's title.
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_EQ(Title(), "Quorrel's Tessarin: " + project);
}

// Every picture's colour, the settings and the places come back as saved, so
// an unchanged project saves as the very bytes it was opened from.
TEST_F(OpenTest, SavingAnUnchangedProjectWritesTheBytesItWasOpenedFrom) {
  for (const char* name : {"a", "b", "c"}) AddImage(name);
  // A spacing and width other than the defaults must survive the round trip for the bytes to
  // match.
  Enter(window->SpacingCombo(), "3");
  Enter(window->WidthCombo(), "128");
  const std::string project = dir.File("p.tsp");
  requesters.answers.push_back(project);
  Run("MENU_SAVEPROJECTAS");
  const std::string saved = Bytes(project);
  // Two rounds also check that a file written by a reopened project reopens to the same bytes
  // again.
  for (int reopen = 0; reopen < 2; ++reopen) {
    // The document was just saved, so New asks nothing and consumes no answer.
    Run("MENU_NEW");
    Open(project);
    EXPECT_FALSE(window->isWindowModified());
    // Save needs no path here because the opened project already has one.
    Run("MENU_SAVEPROJECT");
    EXPECT_TRUE(Bytes(project) == saved) << "reopen " << reopen;
  }
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(OpenTest, NewOverUnsavedWorkAsksToSaveAsExitDoes) {
  const std::string question = "The project has unsaved changes. Save them before starting a new one?";
  const std::string kept = dir.File("kept.tsp");
  // Each case gives the answer to the save question, the path the save requester then returns
  // (empty means that requester was cancelled) and the rows expected after New.
  const struct {
    Notices::SaveAnswer answer;
    std::string savePath;  // the path the save requester gives
    std::string rows;      // after New
  } cases[] = {
      {Notices::SaveAnswer::Cancel, "", "a"},
      {Notices::SaveAnswer::Save, "", "a"},  // the save requester cancelled
      {Notices::SaveAnswer::Discard, "", ""},
      {Notices::SaveAnswer::Save, kept, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.savePath + " " + std::to_string(static_cast<int>(c.answer)));
    // Only cases that cleared the sheet need "a" added again; otherwise the previous case's
    // unsaved "a" is reused.
    if (Rows().empty()) AddImage("a");
    notices.questions.clear();
    notices.saveAnswer = c.answer;
    // Assigning rather than pushing drops any answer a previous case left unconsumed, so each case
    // gets exactly its own path.
    requesters.answers = {c.savePath};
    Run("MENU_NEW");
    EXPECT_EQ(notices.questions, std::vector<std::string>{question});
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(window->isWindowModified(), !c.rows.empty());
  }
  // Only the last case saved, and it saved to this path.
  EXPECT_TRUE(std::filesystem::exists(kept));
  // Nothing unsaved: New asks nothing.
  notices.questions.clear();
  // The last case saved the work, so nothing is unsaved and New asks nothing.
  Run("MENU_NEW");
  EXPECT_TRUE(notices.questions.empty());
}

TEST_F(OpenTest, AProjectThatFailsToOpenChangesNothingAndIsNotRemembered) {
  const std::string project = WriteProject();
  const std::string bytes = Bytes(project);
  // Cutting the last 3 bytes gives a file that exists but cannot be read in full.
  const std::string damaged = dir.Write("damaged.tsp", bytes.substr(0, bytes.size() - 3));
  AddImage("a");
  // Both Replace and Add must fail the same way and leave the document as it was.
  for (const OpenChoice choice : {OpenChoice::Replace, OpenChoice::Add}) {
    notices.messages.clear();
    requesters.openChoices.push_back(choice);
    Open(damaged);
    ASSERT_EQ(notices.messages.size(), 1u);
    const std::string error = "Error Reading File: " + damaged + ": ";
    // The message must carry a reason after the fixed prefix, not stop at the path.
    EXPECT_TRUE(notices.messages[0].text.starts_with(error) && notices.messages[0].text.size() > error.size())
        << notices.messages[0].text;
    EXPECT_EQ(Rows(), "a");
    // The undo name is still that of the earlier Add, so the failed open added no step.
    EXPECT_EQ(Document().UndoName(), "Add Images");
  }
  // A file that failed to open is not put on the recent list.
  EXPECT_TRUE(window->Preferences().Recent().isEmpty());
}

TEST_F(OpenTest, ProjectsGivenOrDroppedFollowTheSameRule) {
  const std::string project = WriteProject();
  // Paths given to OpenPaths follow the menu's rule: over an empty document the project opens
  // without a question.
  window->Commands().OpenPaths({project});
  EXPECT_EQ(Rows(), "gap hero");
  EXPECT_FALSE(window->isWindowModified());
  // A picture and a project together: the picture first, so the project asks.
  requesters.openChoices.push_back(OpenChoice::Add);
  // The picture is added first and marks the document modified, so the project that follows asks;
  // with Add its entries get a "_2" suffix where names already exist.
  window->Commands().OpenPaths({WritePicture("first.png", 4, 4), project});
  EXPECT_EQ(requesters.openChoiceRequests, std::vector<std::string>{project});
  EXPECT_EQ(Rows(), "gap hero first gap_2 hero_2");
  // An Add does not retitle the document, so it keeps the path of the project opened before.
  EXPECT_EQ(Title(), "Quorrel's Tessarin: " + project);
}

TEST_F(OpenTest, TheQuestionBoxAnswersWithTheButtonPressed) {
  // Unlike the fixture's queued requesters, these show the real question box, which the handler
  // below answers.
  TDialogRequesters dialogs;
  dialogs.SetOwner(window.get());
  const struct {
    const char* button;
    OpenChoice choice;
  } cases[] = {{"Replace", OpenChoice::Replace}, {"Add", OpenChoice::Add}, {"Cancel", OpenChoice::Cancel}};
  for (const auto& c : cases) {
    OnNextModal([&c](QWidget& modal) {
      // The handler relies on the next modal widget being the open choice box.
      auto& box = static_cast<TOpenChoiceBox&>(modal);
      if (std::string(c.button) == "Cancel") {
        // Cancel is a standard button of the box, while Replace and Add have their own accessors.
        box.button(QMessageBox::Cancel)->click();
      } else {
        (std::string(c.button) == "Add" ? box.AddButton() : box.ReplaceButton()).click();
      }
    });
    EXPECT_EQ(dialogs.RequestOpenChoice("/p.tsp"), c.choice) << c.button;
  }
}

}  // namespace
}  // namespace tessarin

namespace tessarin {
namespace {

// An atlas opens as a project does, its frames as entries and its animation
// as a set, in one step that Undo takes back; one that cannot be read says why.
TEST_F(OpenTest, AnAtlasOpensAsEntriesInOneStep) {
  // The page is 8 x 4, its right 4 x 4 half pasted in a second colour, so each frame has a colour
  // of its own.
  TPixmap page = Solid(8, 4, 0xFF0000FF);
  page.Paste(Solid(4, 4, 0xFFFF0000), 4, 0);
  ASSERT_TRUE(WritePng(page, dir.File("page.png"), 5));
  const std::string atlas = dir.File("atlas.json");
  // Two 4 x 4 frames side by side on the page, and an animation "run" that lists them both.
  std::ofstream(atlas) << "{\"frames\": {\"run\": {\"frame\": {\"x\": 0, \"y\": 0, \"w\": 4, \"h\": 4}}, "
                          "\"run1\": {\"frame\": {\"x\": 4, \"y\": 0, \"w\": 4, \"h\": 4}}}, "
                          "\"animations\": {\"run\": [\"run\", \"run1\"]}, \"meta\": {\"image\": \"page.png\"}}";
  Open(atlas);
  EXPECT_EQ(Rows(), "run run1");
  // The animation makes "run1" a child of "run".
  EXPECT_EQ(Sheet().FindName("run1")->Parent(), Sheet().FindName("run"));
  // Pixel (3, 3) of "run1" has the pasted colour, which shows its frame was cut from x 4 and not
  // from x 0.
  EXPECT_EQ(Sheet().FindName("run1")->img->Lock().ReadPixel(3, 3), 0xFFFF0000u);
  // The whole atlas opens as exactly one step, named "Open Atlas".
  EXPECT_EQ(Document().StepNames(), std::vector<std::string>{"Open Atlas"});
  Run("EDIT_UNDO");
  EXPECT_EQ(Rows(), "");

  // The JSON parses, but its page image does not exist, so the atlas cannot be read.
  std::ofstream(dir.File("broken.json")) << "{\"frames\": {}, \"meta\": {\"image\": \"gone.png\"}}";
  // Opening through OpenPaths must report the failure just as the menu command does.
  window->Commands().OpenPaths({dir.File("broken.json")});
  EXPECT_EQ(Rows(), "");
  ASSERT_FALSE(notices.messages.empty());
  EXPECT_EQ(notices.messages.back().text, "Cannot read atlas " + dir.File("broken.json") +
                                              ": its page gone.png is missing or no PNG, JPEG or BMP picture");
}

}  // namespace
}  // namespace tessarin
