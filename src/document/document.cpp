/*
 * Keeps one edited project: each editing method first changes the sheet, texture or export
 * settings, then hands a step to Record, which puts it either into the group Together has open or
 * into the history, and tells every observer the step's change flags. Undo and Redo replay a step
 * against a state built from the sheet, texture and export settings. Export settings are stored
 * with the texture's size and spacing at their defaults, and ExportSettings merges texture_ back
 * in. Open and AddProject read into a separate sheet and move its entries over only when the file
 * was read whole.
 */
#include "document/document.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "document/entry_state.h"
#include "document/rename_step.h"
#include "document/sheet_steps.h"
#include "files/kept_folders.h"
#include "files/project_file.h"
#include "pack/pack_run.h"

namespace tessarin {
namespace {

// Moves every entry of from to the end of to, with the links among them.
void MoveEntries(TSheet& from, TSheet& to) {
  // The entries and their links are taken before from is cleared, and the links are restored only
  // after every entry has been adopted by to.
  const std::vector<RectPtr> entries(from.rectList.begin(), from.rectList.end());
  const std::vector<TEntryLinks> links = CaptureAll<TEntryLinks>(entries);
  from.Clear();
  for (const auto& entry : entries) to.Adopt(entry);
  RestoreAll(links);
}

// The settings as the document keeps them: with the texture's size and spacing
// at their defaults, since the document's texture holds them.
TExportSettings WithoutTexture(TExportSettings settings) {
  settings.atlas.size = TAtlasOptions{}.size;
  settings.atlas.spacing = TAtlasOptions{}.spacing;
  return settings;
}

}  // namespace

TDocument::TDocument(Notices& notices, TTextureSettings texture, unsigned colorSeed)
    : sheet_(notices, colorSeed), texture_(texture) {}

void TDocument::AddObserver(TDocumentObserver& observer) { observers_.push_back(&observer); }

// std::erase drops every occurrence, so an observer added twice is gone after one call.
void TDocument::RemoveObserver(TDocumentObserver& observer) { std::erase(observers_, &observer); }

void TDocument::Notify(unsigned flags) {
  for (TDocumentObserver* observer : observers_) observer->DocumentChanged(flags);
}

void TDocument::Reset(TTextureSettings texture) {
  sheet_.Clear();
  texture_ = texture;
  exportSettings_ = {};
  projectPath_.clear();
  texturePath_.clear();
  history_.Clear();
  Notify(kSheetChanged | kTextureChanged | kExportChanged | kPathsChanged | kHistoryChanged);
}

void TDocument::MarkSaved(const std::string& path) {
  projectPath_ = path;
  // The history's current point becomes the clean one, so IsModified is false until a step is
  // recorded, undone or redone.
  history_.SetClean();
  Notify(kPathsChanged | kHistoryChanged);
}

void TDocument::BecomeUnsaved(const TExportSettings& settings, const std::string& projectPath,
                              const std::string& texturePath) {
  // The texture takes size and spacing from settings while exportSettings_ keeps them at their
  // defaults, the same split WithoutTexture makes.
  texture_ = {settings.atlas.size.width, settings.atlas.size.height, settings.atlas.spacing};
  exportSettings_ = settings;
  exportSettings_.atlas.size = TAtlasOptions{}.size;
  exportSettings_.atlas.spacing = TAtlasOptions{}.spacing;
  projectPath_ = projectPath;
  texturePath_ = texturePath;
  history_.Clear();
  // ForgetClean after Clear leaves the history without a clean point, so IsModified stays true
  // until MarkSaved.
  history_.ForgetClean();
  Notify(kSheetChanged | kTextureChanged | kExportChanged | kPathsChanged | kHistoryChanged);
}

bool TDocument::Open(const std::string& path) {
  // Read into a sheet of its own, so that a file that fails half-way leaves the document as it was.
  TSheet read(sheet_.GetNotices());
  const TProjectOutcome outcome = OpenProjectFile(read, path);
  // An incomplete read returns here, before sheet_ or any other member is touched.
  if (!outcome.complete) return false;
  sheet_.Clear();
  sheet_.sortMode = 0;
  MoveEntries(read, sheet_);
  // A project without settings was saved with the defaults, its texture's size and spacing among them.
  const TExportSettings settings = outcome.settings.value_or(TExportSettings{});
  texture_ = {settings.atlas.size.width, settings.atlas.size.height, settings.atlas.spacing};
  // The document holds the output and the folders as absolute paths, so that
  // they name the same files after Save As moves the project elsewhere.
  exportSettings_ = WithoutTexture(SettingsMovedTo(settings, path, ""));
  projectPath_ = path;
  texturePath_.clear();
  history_.Clear();
  Notify(kSheetChanged | kTextureChanged | kExportChanged | kPathsChanged | kHistoryChanged);
  return true;
}

bool TDocument::AddProject(const std::string& path) {
  TSheet read(sheet_.GetNotices());
  if (!OpenProjectFile(read, path).complete) return false;
  const std::string name = std::filesystem::path(path).filename().string();
  // MoveEntries appends to the end of the sheet, which is where AddEntries looks for the entries
  // added.
  AddEntries("Add " + name, [&read](TSheet& sheet) { MoveEntries(read, sheet); });
  return true;
}

void TDocument::SetTexturePath(const std::string& path) {
  texturePath_ = path;
  Notify(kPathsChanged);
}

// CanUndo is checked first because NextUndo gives null when nothing is left, as Undo tests.
std::string TDocument::UndoName() const { return CanUndo() ? history_.NextUndo()->Name() : std::string(); }

std::string TDocument::RedoName() const { return CanRedo() ? history_.NextRedo()->Name() : std::string(); }

void TDocument::Undo() {
  TStep* step = history_.NextUndo();
  if (!step) return;
  TDocumentState state{sheet_, texture_, exportSettings_};
  step->Undo(state);
  // The history moves back only after the step has been undone.
  history_.StepBack();
  // The step's own flags plus kHistoryChanged, so observers hear only of what that step touches.
  Notify(step->Changes() | kHistoryChanged);
}

void TDocument::Redo() {
  TStep* step = history_.NextRedo();
  if (!step) return;
  TDocumentState state{sheet_, texture_, exportSettings_};
  step->Redo(state);
  history_.StepOn();
  Notify(step->Changes() | kHistoryChanged);
}

std::vector<std::string> TDocument::StepNames() const {
  std::vector<std::string> names;
  for (size_t i = 0; i < history_.Count(); ++i) names.push_back(history_.At(i).Name());
  return names;
}

// Goes one step at a time through Undo and Redo, so observers hear of each; a done past the end
// stops when CanRedo turns false. With 5 steps and 3 done, GoToStep(1) undoes two and GoToStep(9)
// redoes two.
void TDocument::GoToStep(size_t done) {
  while (history_.Done() > done && CanUndo()) Undo();
  while (history_.Done() < done && CanRedo()) Redo();
}

void TDocument::Record(std::unique_ptr<TStep> step, int formatBefore, int sortBefore) {
  // The step gets the format and sort mode from before the change and the sheet as it now is.
  step->KeepSheetKeys(formatBefore, sortBefore, sheet_);
  const unsigned changes = step->Changes();
  // While Together runs, steps go into its group and only their change flags are sent; the history
  // learns of them when the group is recorded.
  if (group_) {
    group_->Add(std::move(step));
    Notify(changes);
    return;
  }
  history_.Record(std::move(step));
  Notify(changes | kHistoryChanged);
}

void TDocument::Together(const std::string& stepName, const std::function<void()>& changes) {
  // Taken before changes runs, since the steps inside may alter them.
  const int formatBefore = sheet_.loadedFormat, sortBefore = sheet_.sortMode;
  group_ = std::make_unique<TGroupStep>(stepName);
  changes();
  // group_ is emptied before Record, so Record sends the group to the history instead of into
  // itself.
  std::unique_ptr<TGroupStep> group = std::move(group_);
  // A group that collected no step records nothing.
  if (!group->Empty()) Record(std::move(group), formatBefore, sortBefore);
}

std::vector<RectPtr> TDocument::AddEntries(const std::string& stepName, const std::function<void(TSheet&)>& add) {
  const int countBefore = sheet_.rectList.Count();
  const int formatBefore = sheet_.loadedFormat;
  add(sheet_);
  // The added entries are the last ones of the list, so add must only append: with 4 entries
  // before and 7 after, the last 3 make the step; with none added the range is empty and no step
  // is made.
  const int added = sheet_.rectList.Count() - countBefore;
  std::vector<RectPtr> entries(std::prev(sheet_.rectList.end(), added), sheet_.rectList.end());
  if (!entries.empty()) Record(std::make_unique<TAddStep>(stepName, entries), formatBefore, sheet_.sortMode);
  return entries;
}

bool TDocument::Remove(const RectPtr& entry) {
  // An entry without a link is not in the sheet's list.
  if (!entry || !entry->link) return false;
  // The step is built while the entry is still in the sheet.
  auto step = std::make_unique<TRemoveStep>(sheet_, entry);
  sheet_.Remove(entry);
  Record(KeepingOutOfFolders(std::move(step), *entry), sheet_.loadedFormat, sheet_.sortMode);
  return true;
}

std::unique_ptr<TStep> TDocument::KeepingOutOfFolders(std::unique_ptr<TStep> removal, const TRect& entry) {
  // The document keeps its folders' paths absolute, as a project without a file does.
  std::optional<TExportSettings> settings = WithExclusion(exportSettings_, entry.file, "");
  // No kept folder holds the entry's file: the removal stands alone.
  if (!settings) return removal;
  // The group takes the removal's name, so the history shows one step for both changes.
  auto group = std::make_unique<TGroupStep>(removal->Name());
  group->Add(std::move(removal));
  group->Add(std::make_unique<TExportSettingsStep>(group->Name(), exportSettings_, *settings));
  // The settings change only after the settings step has been given the old ones.
  exportSettings_ = std::move(*settings);
  return group;
}

bool TDocument::MoveEntry(const RectPtr& entry, int direction) {
  if (!entry || !entry->link) return false;
  const int moved = direction < 0 ? MoveEntryUp(sheet_, entry) : MoveEntryDown(sheet_, entry);
  // Zero means the entry could not move, already at that end.
  if (moved == 0) return false;
  Record(std::make_unique<TMoveStep>(entry, direction), sheet_.loadedFormat, sheet_.sortMode);
  return true;
}

void TDocument::Sort(int mode) {
  std::vector<RectPtr> before(sheet_.rectList.begin(), sheet_.rectList.end());
  const int sortBefore = sheet_.sortMode;
  SortSheet(sheet_, mode);
  // The sort mode from before sorting is passed, so the step holds the one the sort replaced.
  Record(std::make_unique<TOrderStep>("Sort", std::move(before), sheet_), sheet_.loadedFormat, sortBefore);
}

bool TDocument::Reorder(const std::string& stepName, const std::vector<RectPtr>& order) {
  std::vector<RectPtr> before(sheet_.rectList.begin(), sheet_.rectList.end());
  // The order the sheet already has records nothing.
  if (order == before) return false;
  // Moving each entry to the back in turn leaves the list in the given order: for C, A, B the list
  // ends C, A, B whatever it was.
  for (const auto& entry : order) sheet_.rectList.MoveLinkToBack(*entry->link);
  Record(std::make_unique<TOrderStep>(stepName, std::move(before), sheet_), sheet_.loadedFormat, sheet_.sortMode);
  return true;
}

template <typename State>
bool TDocument::ChangeStates(const std::string& stepName, const std::vector<RectPtr>& entries,
                             const std::function<bool(TSheet&)>& change) {
  // States are captured before change runs; when change returns false no step is recorded.
  std::vector<State> before = CaptureAll<State>(entries);
  const int formatBefore = sheet_.loadedFormat;
  if (!change(sheet_)) return false;
  Record(std::make_unique<TEntryStateStep<State>>(stepName, std::move(before), entries), formatBefore,
         sheet_.sortMode);
  return true;
}

bool TDocument::ChangeLinks(const std::string& stepName, const std::vector<RectPtr>& entries,
                            const std::function<bool(TSheet&)>& change) {
  return ChangeStates<TEntryLinks>(stepName, entries, change);
}

bool TDocument::ChangePictures(const std::string& stepName, const std::vector<RectPtr>& entries,
                               const std::function<bool(TSheet&)>& change) {
  return ChangeStates<TEntryPicture>(stepName, entries, change);
}

bool TDocument::FollowRenames(const std::string& stepName, const std::vector<TRenamedFile>& renames) {
  if (renames.empty()) return false;
  std::vector<TEntryNaming> before, after;
  for (const auto& [entry, file] : renames) {
    before.push_back(TEntryNaming::Capture(entry));
    // Restore gives the entry its new file and name; the name is then read back because the sheet
    // may have made it unique.
    after.push_back({entry, file.name, file.path});
    after.back().Restore(sheet_);
    after.back().name = entry->name;  // as made unique
  }
  Record(std::make_unique<TRenameStep>(stepName, std::move(before), std::move(after)), sheet_.loadedFormat,
         sheet_.sortMode);
  return true;
}

bool TDocument::RenameEntry(const RectPtr& entry, const std::string& name) {
  // No step for an entry outside the sheet or a name it already has.
  if (!entry || !entry->link || name == entry->name) return false;
  if (name.empty()) {
    sheet_.GetNotices().Notice("An entry's name cannot be empty.", false);
    return false;
  }
  std::vector<TEntryNaming> before{TEntryNaming::Capture(entry)};
  sheet_.Rename(entry, name);
  // The wanted name may have been made unique into the very name the entry had.
  if (entry->name == before.front().name) return false;
  Record(std::make_unique<TRenameStep>("Rename", std::move(before), std::vector{TEntryNaming::Capture(entry)}),
         sheet_.loadedFormat, sheet_.sortMode);
  return true;
}

bool TDocument::SetPivot(const RectPtr& entry, std::optional<TPivot> pivot) {
  // Two empty optionals, or two equal pivots, count as unchanged.
  if (!entry || entry->pivot == pivot) return false;
  // Pivots and nine-slice data share the TEntryMarks state, so undo puts both back.
  return ChangeStates<TEntryMarks>(pivot ? "Set Pivot" : "Clear Pivot", {entry}, [&](TSheet&) {
    entry->pivot = pivot;
    return true;
  });
}

bool TDocument::SetNineSlice(const RectPtr& entry, std::optional<TNineSlice> nineSlice) {
  if (!entry || entry->nineSlice == nineSlice) return false;
  return ChangeStates<TEntryMarks>(nineSlice ? "Set Borders" : "Clear Borders", {entry}, [&](TSheet&) {
    entry->nineSlice = nineSlice;
    return true;
  });
}

bool TDocument::SetTexture(const std::string& stepName, TTextureSettings texture) {
  if (texture == texture_) return false;
  auto step = std::make_unique<TTextureStep>(stepName, texture_, texture);
  texture_ = texture;
  Record(std::move(step), sheet_.loadedFormat, sheet_.sortMode);
  return true;
}

TExportSettings TDocument::ExportSettings() const {
  TExportSettings settings = exportSettings_;
  // The copy gets texture_'s size and spacing in place of the stored defaults.
  settings.atlas.size = {texture_.width, texture_.height};
  settings.atlas.spacing = texture_.spacing;
  return settings;
}

bool TDocument::SetExportSettings(const std::string& stepName, TExportSettings settings) {
  // Size and spacing are reset before comparing, so settings that differ only in them change
  // nothing.
  settings = WithoutTexture(std::move(settings));
  if (settings == exportSettings_) return false;
  auto step = std::make_unique<TExportSettingsStep>(stepName, exportSettings_, settings);
  exportSettings_ = settings;
  Record(std::move(step), sheet_.loadedFormat, sheet_.sortMode);
  return true;
}

}  // namespace tessarin
