/*
 * Checks the document's step history. Each recorded change must undo to the exact earlier state
 * and redo to the exact changed state, a refused change must record nothing, and Undo, Redo and
 * GoToStep move the clean point that IsModified reports against. A parameterised table pairs each
 * step name with a lambda that makes the change and an optional lambda that prepares state first.
 * Both run on the fixture sheet built in SetUp, whose own entries come from eight recorded steps.
 * Further tests cover block moves, folder exclusions, Reset and the change flags that observers
 * receive.
 */
#include <functional>
#include <string>

#include "common/temp_dir.h"
#include "document/detect_sets.h"
#include "document/entry_commands.h"
#include "document_fixture.h"
#include "effects/effect_registry.h"
#include "pack/pack_run.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

// A w x h PNG file of one opaque colour.
std::string WritePicture(const TempDir& dir, const std::string& name, int w, int h, int shade) {
  // The shade goes into the red channel only, so files written with different shades decode to
  // different pixels.
  TPixmap pixmap(w, h, PixelFormat::RGBA8888);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixmap.WritePixel(x, y, Argb(255, shade, 0, 0));
  }
  // Writing again to the same name is how the "Reload" row gives the loaded entry new content at
  // an unchanged path.
  const std::string path = dir.File(name);
  EXPECT_TRUE(WritePng(pixmap, path, 6));
  return path;
}

// The entries of the fixture sheet: "a" the root of frames "b" and "c", then
// "d", the spacer "s" and "f", read from a file.
class StepsTest : public DocumentTest {
 public:
  void SetUp() override {
    // Widths run 4, 5, 6 and 7 for "a" to "d" (4 plus the letter's distance from "a"), all 3 high,
    // so every entry has its own size; each AddPicture records one "Add" step.
    for (const char* name : {"a", "b", "c", "d"}) AddPicture(name, 4 + name[0] - 'a', 3, name[0]);
    document.AddEntries("Add Spacer", [](TSheet& sheet) { sheet.Create("s", 5, 2, 0, 0); });
    // The file lives in the fixture's temporary folder, which the folder-exclusion test later
    // names as a kept folder.
    filePath = WritePicture(dir, "f.png", 3, 3, 10);
    document.AddEntries("Add Images", [this](TSheet& sheet) { sheet.Load(filePath); });
    // AttachFrame links the given entry to the selected root, so "a" must be selected before "b"
    // and "c" are attached; the two attaches are the last of the eight setup steps.
    Select("a");
    for (const char* frame : {"b", "c"}) ASSERT_TRUE(AttachFrame(document, Entry(frame)));
  }

  // Returns null once no entry has that name, which the removal test relies on.
  RectPtr Entry(const std::string& name) const { return document.Sheet().FindName(name); }
  void Select(const std::string& name) {
    // Clearing first leaves exactly one selected entry, so an Apply acts on that root alone.
    document.Sheet().ClearSelected();
    Entry(name)->selected = 1;
  }

  TempDir dir;
  std::string filePath;
};

// One row of the step table: the undo name the step must record, the change itself returning
// whether it succeeded, and an optional preparation that runs before the "before" snapshot so that
// it counts as prior state.
struct StepCase {
  const char* stepName;
  std::function<bool(StepsTest&)> make;
  std::function<void(StepsTest&)> prepare = [](StepsTest&) {};
};

class EveryStepTest : public StepsTest, public ::testing::WithParamInterface<StepCase> {};

// The two rounds show that a redo leaves the step undoable again under the same name, and that
// repeated round trips give identical snapshots.
TEST_P(EveryStepTest, UndoRestoresTheDocumentExactlyAndRedoMakesTheChangeAgain) {
  GetParam().prepare(*this);
  const std::string before = State();
  ASSERT_TRUE(GetParam().make(*this));
  const std::string after = State();
  // A change that left State unchanged would make the round trip prove nothing, so this guards the
  // table itself.
  ASSERT_NE(after, before);
  EXPECT_EQ(document.UndoName(), GetParam().stepName);
  for (int round = 0; round < 2; ++round) {
    document.Undo();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(document.RedoName(), GetParam().stepName);
    document.Redo();
    EXPECT_EQ(State(), after);
  }
}

// Undo also runs back through the setup steps, so the sheet must end with no entries and
// loadedFormat at zero; redoing every step must then rebuild the changed state exactly.
TEST_P(EveryStepTest, UndoingEveryStepEmptiesTheDocument) {
  GetParam().prepare(*this);
  ASSERT_TRUE(GetParam().make(*this));
  const std::string after = State();
  while (document.CanUndo()) document.Undo();
  EXPECT_TRUE(document.Sheet().rectList.Empty());
  EXPECT_EQ(document.Sheet().loadedFormat, 0);
  while (document.CanRedo()) document.Redo();
  EXPECT_EQ(State(), after);
}

// Several rows share a step name. The "Undo Picture" row prepares by applying a bold effect so
// that "a" has a stacked picture to pop. Rows that set a pivot or nine-slice straight on the entry
// do it outside any step, so that the change acts on an existing value.
const StepCase kSteps[] = {
    {"Add Spacer", [](StepsTest& t) {
       // AddEntries returns the added entries; an empty result means nothing was added.
       return !t.document.AddEntries("Add Spacer", [](TSheet& s) { s.Create("s", 1, 1, 0, 0); }).empty();
     }},
    {"Remove", [](StepsTest& t) { return t.document.Remove(t.Entry("a")); }},
    {"Remove", [](StepsTest& t) { return t.document.Remove(t.Entry("b")); }},
    {"Remove", [](StepsTest& t) { return t.document.Remove(t.Entry("f")); }},
    {"Duplicate", [](StepsTest& t) { return Duplicate(t.document, t.Entry("a")) != nullptr; }},
    {"Reload", [](StepsTest& t) {
       // Six by two with shade 99 differs in both size and colour from the 3 x 3 shade 10
       // original, so the reload is a visible change.
       WritePicture(t.dir, "f.png", 6, 2, 99);
       return ReloadImage(t.document, t.Entry("f"));
     }},
    {"Move Up", [](StepsTest& t) { return t.document.MoveEntry(t.Entry("d"), -1); }},
    {"Move Down", [](StepsTest& t) { return t.document.MoveEntry(t.Entry("a"), 1); }},
    {"Sort", [](StepsTest& t) {
       // Sort returns nothing, so the row reports success and leaves it to the snapshot check to
       // show that the order changed.
       t.document.Sort(1);
       return true;
     }},
    {"Split And Attach", [](StepsTest& t) { return Split(t.document, t.Entry("d"), 2, 3, true) != nullptr; }},
    {"Split", [](StepsTest& t) { return Split(t.document, t.Entry("d"), 2, 1, false) != nullptr; }},
    {"Attach", [](StepsTest& t) { return AttachFrame(t.document, t.Entry("d")); }},
    {"Detach", [](StepsTest& t) { return DetachFrame(t.document, t.Entry("b")); }},
    {"Detach All", [](StepsTest& t) { return DetachAllFrames(t.document, t.Entry("a")); }},
    {"Move Frame Up", [](StepsTest& t) { return MoveFrame(t.document, t.Entry("c"), -1); }},
    {"Apply Effect", [](StepsTest& t) {
       // SetUp leaves "a" selected, so the effect runs over root "a" and its frames "b" and "c" in
       // one step.
       const auto effect = CreateEffect("TSizeFilter");
       return ApplyEffect(t.document, *effect);
     }},
    {"Undo Picture", [](StepsTest& t) { return UndoPicture(t.document, t.Entry("a")); },
     [](StepsTest& t) { ASSERT_TRUE(ApplyEffect(t.document, *CreateEffect("TBoldFilter"))); }},
    {"Rename from disk", [](StepsTest& t) {
       // The map gives "f" a new path and the name "d", which entry "d" already holds; the step is
       // still expected to succeed.
       return t.document.FollowRenames("Rename from disk", {{t.Entry("f"), {t.dir.File("g.png"), "d"}}});
     }},
    {"Remove", [](StepsTest& t) { return RemoveEntries(t.document, {t.Entry("b"), t.Entry("a"), t.Entry("s")}); }},
    {"Move Down", [](StepsTest& t) { return MoveEntries(t.document, {t.Entry("d"), t.Entry("b")}, 1); }},
    {"Move", [](StepsTest& t) { return MoveEntriesBefore(t.document, {t.Entry("f"), t.Entry("c")}, t.Entry("a")); }},
    {"Apply Effect", [](StepsTest& t) { return ApplyEffect(t.document, *CreateEffect("TBoldFilter")); },
     [](StepsTest& t) { t.Entry("d")->selected = 1; }},
    {"Rename", [](StepsTest& t) { return t.document.RenameEntry(t.Entry("b"), "walk/b"); }},
    {"Rename", [](StepsTest& t) { return t.document.RenameEntry(t.Entry("b"), "d"); }},
    {"Set Pivot", [](StepsTest& t) { return t.document.SetPivot(t.Entry("d"), TPivot{0.25, 1.5}); }},
    {"Set Pivot", [](StepsTest& t) { return t.document.SetPivot(t.Entry("d"), TPivot{0, 0}); },
     [](StepsTest& t) { t.Entry("d")->pivot = TPivot{0.5, 0.5}; }},
    {"Clear Pivot", [](StepsTest& t) { return t.document.SetPivot(t.Entry("d"), std::nullopt); },
     [](StepsTest& t) { t.Entry("d")->pivot = TPivot{0.5, 0.5}; }},
    {"Set Borders", [](StepsTest& t) { return t.document.SetNineSlice(t.Entry("d"), TNineSlice{{1, 0, 2, 1}, {}}); }},
    {"Set Borders", [](StepsTest& t) { return t.document.SetNineSlice(t.Entry("d"), TNineSlice{{1, 1, 1, 1}, TEdges{2, 0, 0, 0}}); },
     [](StepsTest& t) { t.Entry("d")->nineSlice = TNineSlice{{1, 1, 1, 1}, TEdges{1, 0, 0, 0}}; }},
    {"Clear Borders", [](StepsTest& t) { return t.document.SetNineSlice(t.Entry("d"), std::nullopt); },
     [](StepsTest& t) { t.Entry("d")->nineSlice = TNineSlice{{1, 1, 1, 1}, {}}; }},
    {"Detect Sets", [](StepsTest& t) { return DetectSets(t.document); },
     [](StepsTest& t) {
       // Five pictures with the prefixes run_ and jump_, numbered out of order, give DetectSets
       // something to change; as preparation they are part of the before snapshot.
       for (const char* name : {"run_2", "jump_1", "run_10", "jump_0", "run_1"}) t.AddPicture(name, 2, 2);
     }},
    {"Texture Size", [](StepsTest& t) { return t.document.SetTexture("Texture Size", {512, 128, 0}); }},
    {"Spacing", [](StepsTest& t) { return t.document.SetTexture("Spacing", {256, 256, 3}); }},
};

// Each kSteps row becomes its own instance of both parameterised tests.
INSTANTIATE_TEST_SUITE_P(Steps, EveryStepTest, ::testing::ValuesIn(kSteps));

// A picture taken out of a kept folder's entries is excluded from the folder
// in the same step, so that the folder does not add it again; Undo brings the
// entry back and lifts the exclusion. Entries from elsewhere exclude nothing.
TEST_F(StepsTest, RemovingAKeptFoldersPictureExcludesItInTheSameStep) {
  // Only dir is a kept folder. "f" was loaded from a file inside it while "d" was made in memory,
  // so removing "d" excludes nothing.
  TExportSettings settings = document.ExportSettings();
  settings.folders = {dir.Path()};
  ASSERT_TRUE(document.SetExportSettings("Export Settings", settings));
  ASSERT_TRUE(document.Remove(Entry("d")));
  EXPECT_TRUE(document.ExportSettings().excluded.empty());

  ASSERT_TRUE(document.Remove(Entry("f")));
  EXPECT_EQ(document.UndoName(), "Remove");
  EXPECT_EQ(document.ExportSettings().excluded, std::vector<std::string>{filePath});
  document.Undo();
  EXPECT_NE(Entry("f"), nullptr);
  EXPECT_TRUE(document.ExportSettings().excluded.empty());
  document.Redo();
  EXPECT_EQ(Entry("f"), nullptr);
  EXPECT_EQ(document.ExportSettings().excluded, std::vector<std::string>{filePath});
  // The last notification, from the redo, carries both the sheet flag and the export flag, because
  // one step changed both.
  EXPECT_EQ(told.back() & (kSheetChanged | kExportChanged), kSheetChanged | kExportChanged);
}

TEST_F(StepsTest, AnApplyIsOneStepOverTheRootAndItsFramesWithTheirPictureStacks) {
  const auto effect = CreateEffect("TBoldFilter");
  ASSERT_TRUE(ApplyEffect(document, *effect));
  // Each picture stack gains exactly one image, yet the single Undo below clears all three, so the
  // root and its frames form one step.
  for (const char* name : {"a", "b", "c"}) EXPECT_EQ(Entry(name)->undo.size(), 1u) << name;
  document.Undo();
  for (const char* name : {"a", "b", "c"}) EXPECT_TRUE(Entry(name)->undo.empty()) << name;
}

// The order of the sheet's names.
std::string Order(const TDocument& document) {
  // Entry names are single letters here, so the joined names spell the order, e.g. "abcdsf" after
  // SetUp.
  std::string names;
  for (const auto& entry : document.Sheet().rectList) names += entry->name;
  return names;
}

TEST_F(StepsTest, SeveralEntriesMoveAsABlockThatKeepsItsOrder) {
  ASSERT_EQ(Order(document), "abcdsf");
  // Each row moves the listed entries from "abcdsf". Moved entries keep their sheet order, not
  // their list order: f and b placed before a give "bfacds". For d and b moving down, b steps past
  // c and d steps past s, giving "acbsdf".
  const struct {
    std::vector<const char*> moved;
    int direction;       // 0: before `before`
    const char* before;  // null: to the end
    const char* order;   // "": refused, no step
  } cases[] = {
      {{"c", "d"}, -1, nullptr, "acdbsf"},
      {{"d", "b"}, 1, nullptr, "acbsdf"},
      {{"a", "d"}, -1, nullptr, ""},        // a is first already
      {{"f", "b"}, 1, nullptr, ""},         // f is last already
      {{"f", "b"}, 0, "a", "bfacds"},
      {{"a", "s"}, 0, nullptr, "bcdfas"},
      {{"a", "c"}, 0, "c", "bacdsf"},       // onto one of its own: before the next that stays
      {{"b", "c"}, 0, "d", ""},             // where they are already
  };
  // Each change is undone afterwards, so every case starts from "abcdsf"; a refused case must
  // return false and leave the order as it was.
  for (const auto& c : cases) {
    std::vector<RectPtr> moved;
    for (const char* name : c.moved) moved.push_back(Entry(name));
    // Direction 0 selects MoveEntriesBefore. A null target moves the block to the end, so a and s
    // give "bcdfas".
    const bool changed = c.direction != 0 ? MoveEntries(document, moved, c.direction)
                                          : MoveEntriesBefore(document, moved, c.before ? Entry(c.before) : nullptr);
    const std::string expected = *c.order ? c.order : "abcdsf";
    EXPECT_EQ(changed, *c.order != 0) << expected;
    EXPECT_EQ(Order(document), expected);
    if (changed) document.Undo();
    EXPECT_EQ(Order(document), "abcdsf");
  }
}

TEST_F(StepsTest, GoingToAStepUndoesOrRedoesUpToIt) {
  document.MoveEntry(Entry("d"), -1);
  // Four "Add" steps for a to d, then the spacer, the loaded file, the two attaches and this
  // test's Move Up: nine steps in all.
  const std::vector<std::string> names = document.StepNames();
  ASSERT_EQ(names, (std::vector<std::string>{"Add", "Add", "Add", "Add", "Add Spacer", "Add Images", "Attach", "Attach",
                                             "Move Up"}));
  // The first five steps are the four pictures and the spacer, so "f" is not loaded yet and the
  // order reads "abcds".
  document.GoToStep(5);
  EXPECT_EQ(document.DoneSteps(), 5u);
  EXPECT_EQ(Order(document), "abcds");
  EXPECT_EQ(document.StepNames(), names);  // undone steps stay until a new one is made
  // A target past the end stops at the last step, so DoneSteps equals the nine names and "d" sits
  // before "c" again.
  document.GoToStep(100);
  EXPECT_EQ(document.DoneSteps(), names.size());
  EXPECT_EQ(Order(document), "abdcsf");
  document.GoToStep(0);
  EXPECT_TRUE(document.Sheet().rectList.Empty());
}

TEST_F(StepsTest, RefusedChangesRecordNoStep) {
  // Every call below asks for a change that changes nothing. Each must return false and leave both
  // the undo name and the empty redo list as they were.
  const std::string undoName = document.UndoName();
  EXPECT_FALSE(document.MoveEntry(Entry("a"), -1));
  // "a" is the selected root, so attaching it to itself is refused.
  EXPECT_FALSE(AttachFrame(document, Entry("a")));
  EXPECT_FALSE(DetachFrame(document, Entry("d")));
  EXPECT_FALSE(UndoPicture(document, Entry("d")));
  EXPECT_FALSE(document.SetTexture("Spacing", document.Texture()));
  EXPECT_FALSE(document.RenameEntry(Entry("a"), "a"));
  EXPECT_FALSE(document.SetPivot(Entry("a"), std::nullopt));
  EXPECT_FALSE(document.SetNineSlice(Entry("a"), std::nullopt));
  // Set straight on the entry, outside any step, so the next SetPivot with the same value has
  // nothing to change.
  Entry("d")->pivot = TPivot{0.5, 0.5};
  EXPECT_FALSE(document.SetPivot(Entry("d"), TPivot{0.5, 0.5}));
  // A file that fails to load adds no entries, so the result is empty.
  EXPECT_TRUE(document.AddEntries("Add Images", [](TSheet& sheet) { sheet.Load("/nonexistent.png"); }).empty());
  EXPECT_EQ(document.UndoName(), undoName);
  EXPECT_FALSE(document.CanRedo());
}

TEST_F(StepsTest, ModifiedFollowsTheCleanPoint) {
  // The eight setup steps leave the document modified before any save.
  EXPECT_TRUE(document.IsModified());
  // MarkSaved sets the clean point at the current step and records the project path.
  document.MarkSaved("/p.tsp");
  EXPECT_FALSE(document.IsModified());
  document.MoveEntry(Entry("d"), -1);
  EXPECT_TRUE(document.IsModified());
  document.Undo();
  EXPECT_FALSE(document.IsModified());
  // Undoing to below the clean point also counts as modified.
  document.Undo();
  EXPECT_TRUE(document.IsModified());
  // A new step after undoing past the clean point drops the way back to it.
  document.MoveEntry(Entry("d"), -1);
  while (document.CanRedo()) document.Redo();
  // The new step dropped the redo steps and the clean point with them, so no redo reaches a saved
  // state; the project path is kept.
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(document.ProjectPath(), "/p.tsp");
}

TEST_F(StepsTest, ResetGivesAnUntitledDocumentWithoutHistory) {
  document.MarkSaved("/p.tsp");
  document.SetTexturePath("/p.png");
  document.Reset({128, 64, 2});
  EXPECT_TRUE(document.Sheet().rectList.Empty());
  EXPECT_EQ(document.Texture(), (TTextureSettings{128, 64, 2}));
  EXPECT_EQ(document.ProjectPath(), "");
  EXPECT_EQ(document.TexturePath(), "");
  // A reset document counts as unmodified and has no step to undo.
  EXPECT_FALSE(document.IsModified());
  EXPECT_FALSE(document.CanUndo());
}

TEST_F(StepsTest, ObserversAreToldWhatChanged) {
  // told holds one set of flags per notification; clearing it drops those sent during setup.
  told.clear();
  document.SetTexture("Spacing", {256, 256, 1});
  document.Undo();
  document.MoveEntry(Entry("d"), -1);
  // Changing the texture and undoing that change each report the sheet, texture and history flags;
  // the move reports only sheet and history.
  const unsigned texture = kSheetChanged | kTextureChanged | kHistoryChanged;
  EXPECT_EQ(told, (std::vector<unsigned>{texture, texture, kSheetChanged | kHistoryChanged}));
}

}  // namespace
}  // namespace tessarin
