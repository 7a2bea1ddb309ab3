#include <filesystem>
#include <fstream>

#include "common/temp_dir.h"
#include "document/recovery_file.h"
#include "document/recovery_folder.h"
#include "document/recovery_writer.h"
#include "document_fixture.h"
#include "files/project_file.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

class RecoveryTest : public DocumentTest {
 public:
  // A document with a set, a spacer, its own texture and export settings, belonging at a project path.
  void MakeWork() {
    const RectPtr walk = AddPicture("walk", 4, 6, 1);
    const RectPtr step = AddPicture("walk1", 3, 2, 2);
    document.AddEntries("Spacer", [](TSheet& sheet) { sheet.Create("gap", 5, 7, 0, 0); });
    document.ChangeLinks("Attach", {walk, step}, [&](TSheet&) {
      TSheet::LinkFrame(walk, step);
      return true;
    });
    document.SetTexture("Size", {128, 64, 2});
    TExportSettings settings = document.ExportSettings();
    settings.atlas.trim = true;
    settings.output = "/elsewhere/atlas.png";
    document.SetExportSettings("Settings", settings);
    document.MarkSaved("/projects/hero.tsp");
    document.SetTexturePath("/projects/hero.png");
    AddPicture("late", 2, 2, 3);  // unsaved
    // Set in place, as no step is needed to show that a snapshot keeps them.
    walk->pivot = TPivot{0.5, 0.875};
    document.Sheet().FindName("gap")->nineSlice = TNineSlice{{1, 2, 3, 1}, TEdges{0, 1, 0, 1}};
  }
  // The entries as text, each with its size, picture bytes and links.
  static std::string Entries(const TDocument& of) {
    std::string text;
    for (const auto& entry : of.Sheet().rectList) {
      text += entry->name + " " + std::to_string(entry->w) + "x" + std::to_string(entry->h);
      if (entry->img) text += " pixel " + std::to_string(entry->img->Lock().ReadPixel(1, 1));
      if (entry->Parent()) text += " of " + entry->Parent()->name;
      if (entry->pivot) text += " pivot " + std::to_string(entry->pivot->x) + "," + std::to_string(entry->pivot->y);
      if (const auto& slice = entry->nineSlice) {
        text += " borders " + std::to_string(slice->borders.left) + std::to_string(slice->borders.top) +
                std::to_string(slice->borders.right) + std::to_string(slice->borders.bottom);
        if (slice->padding) text += " padding " + std::to_string(slice->padding->top);
      }
      text += "\n";
    }
    return text;
  }

  TempDir dir;
};

TEST_F(RecoveryTest, RecoveredDocumentIsTheSnapshotTakenUnsavedWhereItBelongs) {
  MakeWork();
  const std::string entries = Entries(document);
  const TRecoveryState state = SnapshotForRecovery(document);
  // Later steps do not reach a snapshot that waits to be written.
  AddPicture("after", 2, 2);
  document.Remove(document.Sheet().FindName("gap"));
  const std::string file = dir.File("work.tsr");
  ASSERT_EQ(WriteRecoveryFile(state, file), std::nullopt);

  RecordingNotices otherNotices;
  TDocument recovered(otherNotices, {256, 256, 1}, 3);
  EXPECT_EQ(RecoveredProjectPath(file), "/projects/hero.tsp");
  ASSERT_EQ(RecoverDocument(recovered, file), std::nullopt);
  EXPECT_EQ(Entries(recovered), entries);
  EXPECT_EQ(recovered.Texture(), (TTextureSettings{128, 64, 2}));
  EXPECT_EQ(recovered.ExportSettings(), state.settings);
  EXPECT_EQ(recovered.ProjectPath(), "/projects/hero.tsp");
  EXPECT_EQ(recovered.TexturePath(), "/projects/hero.png");
  // Unsaved, with nothing to undo, and still unsaved after a step and its undo.
  EXPECT_TRUE(recovered.IsModified());
  EXPECT_FALSE(recovered.CanUndo());
  recovered.Sort(0);
  recovered.Undo();
  EXPECT_TRUE(recovered.IsModified());
  EXPECT_TRUE(otherNotices.messages.empty());
}

TEST_F(RecoveryTest, FilesThatAreNoWholeRecoveryFileSayWhy) {
  MakeWork();
  const std::string whole = dir.File("whole.tsr");
  ASSERT_EQ(WriteRecoveryFile(SnapshotForRecovery(document), whole), std::nullopt);
  std::ifstream in(whole, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string project = dir.File("project.tsp");
  ASSERT_TRUE(SaveProjectFile(document.Sheet(), project, document.ExportSettings()).complete);
  const std::string cut = dir.Write("cut.tsr", bytes.substr(0, bytes.size() - 20));

  TDocument other(notices, {256, 256, 1}, 3);
  EXPECT_EQ(RecoveredProjectPath(project), std::nullopt);
  EXPECT_EQ(RecoverDocument(other, project), project + ": not a recovery file");
  EXPECT_EQ(RecoverDocument(other, dir.File("missing.tsr")),
            "Cannot read " + dir.File("missing.tsr") + ": No such file or directory");
  EXPECT_FALSE(other.IsModified());
  // A cut file gives what comes before the cut.
  const auto failure = RecoverDocument(other, cut);
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(failure->starts_with(cut + ": ")) << *failure;
  EXPECT_EQ(other.Sheet().rectList.Count(), 4);  // the cut falls in the settings after them
  EXPECT_TRUE(other.IsModified());
}

TEST_F(RecoveryTest, WriterWritesOnItsThreadAndRemovalComesAfterEveryEarlierWrite) {
  MakeWork();
  const std::string file = dir.File("writer.tsr");
  {
    TRecoveryWriter writer(file);
    writer.Write(SnapshotForRecovery(document));
    writer.WaitIdle();
    EXPECT_TRUE(fs::exists(file));
    writer.Write(SnapshotForRecovery(document));
    writer.Remove();
    writer.WaitIdle();
    EXPECT_FALSE(fs::exists(file));
    writer.Write(SnapshotForRecovery(document));
  }  // ends once the waiting write is done
  TDocument other(notices, {256, 256, 1}, 3);
  EXPECT_EQ(RecoverDocument(other, file), std::nullopt);
  EXPECT_EQ(Entries(other), Entries(document));
  std::string reason;
  TRecoveryWriter failing(dir.File("no/such/folder/x.tsr"), [&](const std::string& why) { reason = why; });
  failing.Write(SnapshotForRecovery(document));
  failing.WaitIdle();
  EXPECT_TRUE(reason.starts_with("Cannot create file: " + dir.File("no/such/folder/x.tsr"))) << reason;
}

// Files of runs still going are held; those of runs that ended are offered, newest first.
TEST(RecoveryFolder, OnlyFilesOfEndedRunsAreClaimedNewestFirst) {
  TempDir dir;
  const std::string folder = dir.File("recovery");
  std::optional<TRecoveryClaim> own = ClaimOwnRecoveryFile(folder);
  ASSERT_TRUE(own.has_value());
  std::ofstream(own->file) << "running";
  const std::string older = dir.Write("recovery/recovery-11-1.tsr", "ended");
  const std::string newer = dir.Write("recovery/recovery-12-2.tsr", "ended");
  dir.Write("recovery/notes.txt", "not a recovery file");
  fs::last_write_time(older, fs::last_write_time(newer) - std::chrono::hours(1));

  std::vector<TRecoveryClaim> left = ClaimLeftRecoveryFiles(folder);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].file, newer);
  EXPECT_EQ(left[1].file, older);
  // While claimed here, another look finds none of them.
  EXPECT_TRUE(ClaimLeftRecoveryFiles(folder).empty());
  left.clear();
  own.reset();  // this run ends without removing its file
  EXPECT_EQ(ClaimLeftRecoveryFiles(folder).size(), 3u);
}

}  // namespace
}  // namespace tessarin
