/*
 * Turns the main window's actions, canvas clicks and typed texture fields into changes on the
 * window's document. ConnectActions binds each action id to one member function. Canvas presses
 * select entries or open the pop-up menu, which records popupEntry_ for the POP_ commands that
 * follow. New, opening a project and closing all go through ConfirmDiscard first. Dialogs and
 * helper windows are created on first use and reused afterwards.
 */
#include "app/command_table.h"

#include <QComboBox>
#include <QMenu>
#include <QCursor>
#include <QSignalBlocker>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/action_table.h"
#include "app/add_folder_dialog.h"
#include "app/add_rect_dialog.h"
#include "app/animation_player.h"
#include "app/effect_panel.h"
#include "app/effects_window.h"
#include "app/entry_list_model.h"
#include "app/font_chooser.h"
#include "app/font_layout_dialog.h"
#include "app/help_window.h"
#include "app/image_loading.h"
#include "app/main_window.h"
#include "app/select_format_dialog.h"
#include "app/export_settings_dialog.h"
#include "app/settings_dialog.h"
#include "app/split_dialog.h"
#include "app/tex_area.h"
#include "app/window_placement.h"
#include "document/detect_sets.h"
#include "document/entry_commands.h"
#include "effects/effect_registry.h"
#include "files/atlas_entries.h"
#include "files/atlas_reader.h"
#include "files/export.h"
#include "files/own_outputs.h"
#include "sheet/split_image.h"
#include "files/project_file.h"
#include "pack/pack_run.h"
#include "pack/smallest_size.h"
#include "platform/image_io.h"
#include "platform/input_paths.h"
#include "sheet/folder_files.h"
#include "sheet/frame_preview.h"

namespace tessarin {
namespace {

// Appended after the version text, so it starts with a line break.
constexpr const char* kAboutCredits =
    "\nA texture atlas packer for game developers."
    "\nBuilt with Qt, libpng, libjpeg-turbo and zlib.";

// Ties a pop-up action id to a test, given the entry and its Status kind, that decides whether the
// item is enabled.
struct TPopupState {
  const char* id;
  bool (*enabled)(const TRect& entry, int kind);
};

bool Only(int kind, int wanted) { return kind == wanted; }
// True for every kind except TRect::RECT.
bool HasPicture(int kind) { return kind != TRect::RECT; }

// Which pop-up items an entry of each kind may use.
const TPopupState kPopupStates[] = {
    {"POP_ATTACH", [](const TRect&, int kind) { return Only(kind, TRect::IMAGE); }},
    {"POP_DETACH", [](const TRect&, int kind) { return Only(kind, TRect::ANIMFRAME); }},
    {"POP_DETACHALL", [](const TRect&, int kind) { return Only(kind, TRect::ANIMROOT); }},
    {"POP_SPLITATTACH", [](const TRect&, int kind) { return Only(kind, TRect::IMAGE); }},
    {"POP_SPLIT", [](const TRect&, int kind) { return Only(kind, TRect::IMAGE); }},
    {"POP_DUPLICATE", [](const TRect&, int kind) { return HasPicture(kind); }},
    {"POP_UNDO", [](const TRect& entry, int kind) { return HasPicture(kind) && !entry.undo.empty(); }},
    {"POP_RELOAD", [](const TRect& entry, int kind) { return HasPicture(kind) && !entry.file.empty(); }},
    {"POP_REMOVE", [](const TRect&, int) { return true; }},
};

}  // namespace

TCommandTable::TCommandTable(TMainWindow& window) : window_(window) {}

TCommandTable::~TCommandTable() = default;

// Every command is connected with this table as the context object, so Qt drops the connections
// when the table is destroyed.
void TCommandTable::ConnectActions(const TActionTable& actions) {
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"MENU_NEW", [this] { New(); }},
      {"MENU_OPENPROJECT", [this] { OpenProject(); }},
      {"MENU_SAVEPROJECT", [this] { SaveProject(Document().ProjectPath()); }},
      {"MENU_SAVEPROJECTAS", [this] { SaveProject(""); }},
      {"MENU_EXPORT", [this] { Export(false); }},
      {"MENU_EXPORTAS", [this] { Export(true); }},
      {"MENU_EXPORTSETTINGS", [this] { EditExportSettings(); }},
      {"MENU_SETTINGS", [this] { EditSettings(); }},
      {"MENU_EXIT", [this] { window_.close(); }},
      {"MENU_SAVEIMAGE", [this] { SaveImage(Document().TexturePath()); }},
      {"MENU_SAVEIMAGEAS", [this] { SaveImage(""); }},
      {"MENU_SMALLESTFIT", [this] { FitTexture(); }},
      {"MENU_ABOUT", [this] { About(); }},
      {"MENU_HELPTOPICS", [this] { ShowHelp(); }},
      {"POP_ATTACH", [this] { RunOnPopupEntry(AttachFrame); }},
      {"POP_DETACH", [this] { RunOnPopupEntry(DetachFrame); }},
      {"POP_DETACHALL", [this] { RunOnPopupEntry(DetachAllFrames); }},
      {"POP_SPLITATTACH", [this] { Split(true); }},
      {"POP_SPLIT", [this] { Split(false); }},
      {"POP_DUPLICATE", [this] { RunOnPopupEntry([](TDocument& d, const RectPtr& e) { Duplicate(d, e); }); }},
      {"POP_UNDO", [this] { RunOnPopupEntry(UndoPicture); }},
      {"POP_RELOAD", [this] { RunOnPopupEntry(ReloadImage); }},
      {"POP_REMOVE", [this] { RunOnPopupEntry([](TDocument& d, const RectPtr& e) { d.Remove(e); }); }},
      {"EDIT_DELETE", [this] { RemoveSelected(); }},
      {"EDIT_DETECTSETS", [this] { DetectSets(Document()); }},
      {"BACKGROUND", [this] { ToggleBackground(); }},
      {"ADD_IMAGE", [this] { AddImages(); }},
      {"ADD_FOLDER", [this] { AddFolder(); }},
      {"ADD_SPACER", [this] { AddSpacer(); }},
      {"ADD_FONT", [this] { AddFont(); }},
      {"MOVE_UP", [this] { MoveSelected(-1); }},
      {"MOVE_DOWN", [this] { MoveSelected(1); }},
      {"SORT", [this] { SortRects(); }},
      {"FRAME_UP", [this] { MoveFrame(-1); }},
      {"FRAME_DOWN", [this] { MoveFrame(1); }},
      {"FRAME_PLAY", [this] { PlayAnimation(); }},
  };
  // Each id is looked up in the action table, and its triggered signal runs the paired lambda.
  for (const auto& [id, run] : commands) connect(&actions.Get(id), &QAction::triggered, this, run);
}

TDocument& TCommandTable::Document() { return window_.Document(); }

// The new texture takes its width and height from the view options, while the spacing carries over
// from the present texture.
void TCommandTable::New() {
  if (!ConfirmDiscard("starting a new one")) return;
  const TOptions& options = window_.TexArea().View().options;
  Document().Reset({options.GetInt("Texture Width"), options.GetInt("Texture Height"), Document().Texture().spacing});
}

void TCommandTable::OpenProject() {
  const std::string path = window_.GetRequesters().RequestFile(
      "Open Project", "Tessarin Project Files:tsp;Atlases:json,xml,atlas;All Files:*", false, "");
  if (!path.empty()) OpenProjectAt(path);
}

// Atlas descriptors are merged in as entries instead of replacing the document. With an empty
// sheet the project replaces it without asking. Otherwise the user chooses to replace, add or
// cancel. Replacing a document that is not blank first offers to save it. The path is remembered
// only when opening succeeds.
void TCommandTable::OpenProjectAt(const std::string& path) {
  if (IsAtlasDescriptorName(path)) {
    OpenAtlasAt(path);
    return;
  }
  TDocument& document = Document();
  // An empty untitled document holds nothing to keep: the project simply replaces it.
  const bool blank = document.Sheet().rectList.Empty() && document.ProjectPath().empty();
  const OpenChoice choice =
      document.Sheet().rectList.Empty() ? OpenChoice::Replace : window_.GetRequesters().RequestOpenChoice(path);
  if (choice == OpenChoice::Cancel) return;
  if (choice == OpenChoice::Replace && !blank && !ConfirmDiscard("opening " + path)) return;
  const bool opened = choice == OpenChoice::Replace ? document.Open(path) : document.AddProject(path);
  if (opened) Remember(path);
}

// The atlas's entries are added as one step named "Open Atlas".
void TCommandTable::OpenAtlasAt(const std::string& path) {
  Document().AddEntries("Open Atlas", [&path](TSheet& sheet) { AddAtlasEntries(sheet, path); });
}

// An empty path means Save As: the user is asked for a file, and a cancel reports "File Not
// Saved!" and returns false. Returns true only when the project file was written completely, which
// ConfirmDiscard relies on.
bool TCommandTable::SaveProject(const std::string& path) {
  std::string chosen = path.empty() ? window_.GetRequesters().RequestFile("Save Project", kProjectFilter, true, "") : path;
  if (chosen.empty()) {
    window_.SetStatusText("File Not Saved!");
    return false;
  }
  // A name without an extension gets the project's, so that Open's filter shows the file.
  if (path.empty() && !std::filesystem::path(chosen).has_extension()) chosen += ".tsp";
  // The output and the folders are kept relative to the project file, wherever that now is.
  const TExportSettings settings = SettingsMovedTo(Document().ExportSettings(), Document().ProjectPath(), chosen);
  const bool saved = SaveProjectFile(window_.Sheet(), chosen, settings).complete;
  if (saved) {
    Document().MarkSaved(chosen);
    Remember(chosen);
  }
  window_.SetStatusText(saved ? "File Saved: " + chosen : "File Not Saved!");
  return saved;
}

// Reuses the stored output and format when both are set and ask is false; otherwise it asks for a
// file and then a format.
void TCommandTable::Export(bool ask) {
  TExportSettings settings = Document().ExportSettings();
  const std::string& project = Document().ProjectPath();
  TExportOutcome outcome;
  if (!settings.output.empty() && !settings.format.empty() && !ask) {
    outcome = ExportAsSet(window_.Sheet(), settings, project);
  } else {
    // Cancelling either question writes nothing, and that is no error.
    const std::string path = window_.GetRequesters().RequestFile("Save Texture", kTextureFilter, true, "");
    const std::string format = path.empty() ? "" : SelectFormatDialog().Choose();
    if (format.empty()) return;
    outcome = ExportTo(window_.Sheet(), settings, path, format);
  }
  // An empty texture path means nothing was written, so the settings and status stay as they were.
  if (outcome.TexturePath().empty()) return;
  // The requested output and the format used are stored, so a later plain Export writes to the
  // same place without asking.
  settings.output = OutputForProject(outcome.requested, "");
  settings.format = outcome.format;
  Document().SetExportSettings("Export Settings", settings);
  // After the settings step, whose change would clear the status line.
  window_.SetStatusText(SavedStatusText(outcome.Textures()));
}

void TCommandTable::EditExportSettings() {
  TExportSettings settings = Document().ExportSettings();
  if (ExportSettingsDialog().Edit(settings, window_.Sheet())) Document().SetExportSettings("Export Settings", settings);
}

// Searches for the smallest texture, up to kMaxImageSide on each side, that holds every entry with
// the present spacing. If one is found, it becomes the texture size; if not, a notice says so.
void TCommandTable::FitTexture() {
  const int spacing = Document().Texture().spacing;
  const auto size = SmallestSize(window_.Sheet(), spacing, kMaxImageSide);
  if (size) {
    Document().SetTexture("Smallest That Fits", {size->width, size->height, spacing});
  } else {
    const std::string most = std::to_string(kMaxImageSide);
    window_.GetNotices().Notice("No texture up to " + most + " x " + most + " holds every entry.", false);
  }
  // The search leaves the sheet packed at the last size it tried.
  window_.RefreshSheet(1);
}

// An empty path asks the user where to save the texture image.
void TCommandTable::SaveImage(const std::string& path) {
  const TTextureSettings& texture = Document().Texture();
  const std::string chosen = path.empty() ? window_.GetRequesters().RequestFile("Save Texture", kTextureFilter, true, "") : path;
  // A failed or cancelled save keeps the path of the last good one.
  const std::string saved =
      chosen.empty() ? "" : SaveTextureTo(window_.Sheet(), {texture.width, texture.height}, chosen).TexturePath();
  if (!saved.empty()) Document().SetTexturePath(saved);
  window_.SetStatusText(saved.empty() ? "File Not Saved!" : "File Saved: " + saved);
}

void TCommandTable::About() {
  window_.GetNotices().Notice(std::string("Tessarin\nv") + TMainWindow::kVersionText + kAboutCredits, false);
}

void TCommandTable::ShowHelp() {
  // Placed beside the window only while hidden, so a help window already open stays where the user
  // put it.
  THelpWindow& help = HelpWindow();
  if (help.isHidden()) PlaceByOwner(help, TWindowSide::Beside);
  help.show();
  help.raise();
  help.activateWindow();
}

// A cancelled dialog saves nothing; on confirm the preferences are stored and then applied to the
// window.
void TCommandTable::EditSettings() {
  TPreferences& preferences = window_.Preferences();
  if (!SettingsDialog().Edit(preferences)) return;
  preferences.Save();
  window_.ApplyPreferences();
}

// Stores the absolute path so the recent entry still works from another working directory, and
// saves the preferences at once.
void TCommandTable::Remember(const std::string& path) {
  TPreferences& preferences = window_.Preferences();
  preferences.AddRecent(QString::fromStdString(std::filesystem::absolute(path).string()));
  preferences.Save();
}

// Does nothing until a pop-up menu has been opened over an entry.
void TCommandTable::RunOnPopupEntry(const std::function<void(TDocument&, const RectPtr&)>& change) {
  if (popupEntry_) change(Document(), popupEntry_);
}

// keepSet is true for POP_SPLITATTACH and false for POP_SPLIT. A cancelled split dialog, or a
// refusal about the cell count, leaves the entry unsplit; a refusal is shown as a notice.
void TCommandTable::Split(bool keepSet) {
  if (!popupEntry_) return;
  const auto cells = SplitDialog().Run(popupEntry_);
  if (!cells) return;
  if (const auto refusal = SplitLimitRefusal(window_.Sheet(), *popupEntry_, cells->width(), cells->height())) {
    window_.GetNotices().Notice(*refusal, false);
    return;
  }
  tessarin::Split(Document(), popupEntry_, cells->width(), cells->height(), keepSet);
}

// Moves the selected frame one row in the frame list. With 3 rows, row 2 cannot move down and row
// 0 cannot move up, so those cases return before touching the document. The selection follows the
// frame when it moved and stays on the same row otherwise.
void TCommandTable::MoveFrame(int direction) {
  QListView& frames = window_.FrameList();
  const int row = TMainWindow::SelectedRow(frames);
  const int rows = frames.model()->rowCount();
  if (row < 0 || (direction < 0 && row == 0) || (direction > 0 && row >= rows - 1)) return;
  const RectPtr frame = window_.Sheet().FindName(TMainWindow::RowText(frames, row));
  const bool moved = tessarin::MoveFrame(Document(), frame, direction);
  window_.SelectRow(frames, row + (moved ? direction : 0));
}

// Plays the set of the selected entry on the sheet; with nothing selected, only a notice appears.
void TCommandTable::PlayAnimation() {
  const RectPtr selected = window_.Sheet().FindSelected();
  if (!selected) {
    window_.GetNotices().Notice("No rect select.", false);
    return;
  }
  AnimationPlayer().Play(selected);
}

// The old panel is released before the new one is built into the same settings box. An unknown
// class name leaves no current effect.
void TCommandTable::ChooseEffect(const QString& className) {
  currentEffect_.reset();
  auto effect = CreateEffect(className.toStdString());
  if (!effect) return;
  TEffectsWindow& window = window_.EffectsWindow();
  currentEffect_ = std::make_unique<TEffectPanel>(std::move(effect), window.SettingsBox(), window_.GetRequesters());
  connect(currentEffect_.get(), &TEffectPanel::ApplyRequested, this, &TCommandTable::ApplyCurrentEffect);
  window.Description().setText(QString::fromStdString(currentEffect_->Effect().Description()));
}

// Runs only from the current panel's ApplyRequested signal, so currentEffect_ is set whenever it
// is called.
void TCommandTable::ApplyCurrentEffect() { ApplyEffect(Document(), currentEffect_->Effect()); }

// An empty path list then returns at once inside LoadImageFiles.
void TCommandTable::AddImages() {
  const auto paths = window_.GetRequesters().RequestFiles("Open Gfx Files", "Gfx Files:png,jpg,jpeg,bmp;All Files:*", "");
  // Even a cancelled request packs and shows the sheet anew.
  if (paths.empty()) window_.RefreshSheet(1);
  LoadImageFiles(paths);
}

void TCommandTable::LoadImageFiles(const std::vector<std::string>& paths) {
  // Each file's entry is named after the file, and all of them are added as one "Add Images" step.
  LoadImageFiles("Add Images", NamedAfterFiles(paths));
}

void TCommandTable::LoadImageFiles(const std::string& stepName, const std::vector<TImageFile>& files) {
  // An empty list adds nothing and holds no notices.
  if (files.empty()) return;
  // The files that cannot be read are told in one message once the progress has gone.
  window_.SheetNotices().Hold();
  Document().AddEntries(stepName, [&](TSheet& sheet) { LoadImages(sheet, files, &window_); });
  window_.SheetNotices().Release();
}

// Cancelling the folder requester or the scan dialog changes nothing, and an expansion error is
// shown before anything changes. The folder is stored once in the export settings; an existing
// entry is not duplicated. Together groups the settings change and the loading under one "Add
// Folder" step. The project's own export outputs are left out of the files loaded.
void TCommandTable::AddFolder() {
  const std::string folder = window_.GetRequesters().RequestDir("Add Folder", "");
  if (folder.empty()) return;
  TExportSettings settings = Document().ExportSettings();
  if (!AddFolderDialog().Choose(settings.scan)) return;
  std::string error;
  const auto expanded = ExpandInputs({folder}, settings.scan, window_.GetNotices(), error);
  if (!expanded) {
    window_.GetNotices().Notice(error, true);
    return;
  }
  // The folder is kept with the project, so that its new pictures are added too.
  const std::string kept = OutputForProject(folder, "");
  if (std::find(settings.folders.begin(), settings.folders.end(), kept) == settings.folders.end()) {
    settings.folders.push_back(kept);
  }
  Document().Together("Add Folder", [&] {
    Document().SetExportSettings("Add Folder", settings);
    const TOwnOutputs outputs = ExportOutputs(settings, Document().ProjectPath());
    LoadImageFiles("Add Folder", NewFolderFiles(Document().Sheet(), WithoutOwnOutputs(expanded->inputs, {}, outputs)));
  });
}

void TCommandTable::AddSpacer() {
  // The dialog runs inside AddEntries, so whatever it adds to the sheet forms one "Add Spacer"
  // step.
  Document().AddEntries("Add Spacer", [this](TSheet&) { AddRectDialog().Run(); });
}

void TCommandTable::AddFont() {
  // Same pattern as AddSpacer: the font layout dialog's additions form one "Add Font" step.
  Document().AddEntries("Add Font", [this](TSheet&) { FontLayoutDialog().Run(); });
}

void TCommandTable::RemoveSelected() { RemoveEntries(Document(), window_.SelectedEntries()); }

void TCommandTable::MoveSelected(int direction) { MoveEntries(Document(), window_.SelectedEntries(), direction); }

// rows and beforeRow index the entry list as it is shown. A beforeRow at or past its end gives a
// null target to MoveEntriesBefore.
void TCommandTable::DropRows(const std::vector<int>& rows, int beforeRow) {
  const std::vector<RectPtr>& listed = window_.EntryRows().Entries();
  std::vector<RectPtr> moved;
  for (int row : rows) moved.push_back(listed[static_cast<size_t>(row)]);
  const RectPtr before = beforeRow < static_cast<int>(listed.size()) ? listed[static_cast<size_t>(beforeRow)] : nullptr;
  MoveEntriesBefore(Document(), moved, before);
}

// The sort combo's current index is passed straight to Sort as the sort choice.
void TCommandTable::SortRects() { Document().Sort(window_.SortCombo().currentIndex()); }

void TCommandTable::ToggleBackground() {
  TOptions& options = window_.TexArea().View().options;
  options.SetBool("Transparent Background", 1 - options.GetBool("Transparent Background"));
  window_.RefreshSheet(0);
}

// Accepts trimmed integer text; for example, " 512 " gives 512. Text that is not a number, or a
// value below least, is refused, and ShowTexture puts the present value back in the combo.
std::optional<int> TCommandTable::TypedNumber(const QString& text, int least) {
  bool number = false;
  const int value = text.trimmed().toInt(&number);
  if (number && value >= least) return value;
  // Refused: the combo shows the present value again.
  window_.ShowTexture();
  return std::nullopt;
}

// Zero or less is refused by TypedNumber. A value over kMaxImageSide gets a notice and the combo
// is reset. Otherwise only the chosen side changes, through a reference picked by the conditional.
void TCommandTable::SizeChanged(const QString& text, bool width) {
  const auto value = TypedNumber(text, 1);
  if (!value) return;
  if (*value > kMaxImageSide) {
    window_.GetNotices().Notice(std::string("The texture ") + (width ? "width" : "height") + " can be at most " +
                                    std::to_string(kMaxImageSide) + " pixels.",
                                false);
    window_.ShowTexture();
    return;
  }
  TTextureSettings texture = Document().Texture();
  (width ? texture.width : texture.height) = *value;
  Document().SetTexture("Texture Size", texture);
}

void TCommandTable::WidthChanged(const QString& text) { SizeChanged(text, true); }

void TCommandTable::HeightChanged(const QString& text) { SizeChanged(text, false); }

// Unlike width and height, a spacing of 0 is accepted.
void TCommandTable::SpacingChanged(const QString& text) {
  const auto value = TypedNumber(text, 0);
  if (!value) return;
  TTextureSettings texture = Document().Texture();
  texture.spacing = *value;
  Document().SetTexture("Spacing", texture);
}

// Placed beside the window before showing; setVisible(isHidden()) then flips the window's
// visibility.
void TCommandTable::ToggleEffectsWindow() {
  TEffectsWindow& effects = window_.EffectsWindow();
  if (effects.isHidden()) PlaceByOwner(effects, TWindowSide::Beside);
  effects.setVisible(effects.isHidden());
}

// Copies the list's selection onto the sheet: every entry's flag is cleared, then the chosen ones
// are set.
void TCommandTable::EntrySelected() {
  window_.Sheet().ClearSelected();
  const std::vector<RectPtr> entries = window_.SelectedEntries();
  for (const auto& entry : entries) entry->selected = 1;
  ShowSelectionStatus();
  window_.RefreshSheet(0);
}

// Zero selected entries leave the status line as it was; one shows that entry's details, and more
// show the count.
void TCommandTable::ShowSelectionStatus() {
  std::vector<RectPtr> selected;
  for (const auto& entry : window_.Sheet().rectList) {
    if (entry->selected) selected.push_back(entry);
  }
  if (selected.size() == 1) window_.SetStatusText(window_.SelectionStatus(*selected.front()));
  if (selected.size() > 1) window_.SetStatusText(std::to_string(selected.size()) + " entries selected");
}

// A toggle click flips only the entry under the point. A plain click selects that entry alone and
// also selects its row in the entry list. A click on empty sheet does nothing.
void TCommandTable::SelectAt(int x, int y, bool toggle) {
  TSheet& sheet = window_.Sheet();
  RectPtr entry = sheet.EntryAt(x, y);
  if (!entry) return;
  if (toggle) {
    entry->selected = entry->selected ? 0 : 1;
    ShowSelectionStatus();
    window_.RefreshSheet(0);
    return;
  }
  sheet.ClearSelected();
  entry->selected = 1;
  window_.RefreshSheet(0);
  window_.SelectRow(window_.EntryList(), sheet.FindIndex(entry));
}

// The entry under the last pointer position is kept in popupEntry_ for the command chosen from the
// menu. Each item listed in kPopupStates is enabled or disabled for that entry's kind before the
// menu opens at the cursor.
void TCommandTable::ShowPopup() {
  if (!window_.TexArea().lastRect) return;
  popupEntry_ = window_.TexArea().lastRect;
  const int kind = popupEntry_->Status();
  for (const auto& state : kPopupStates) window_.Action(state.id).setEnabled(state.enabled(*popupEntry_, kind));
  window_.PopupMenu().popup(QCursor::pos());
}

void TCommandTable::CanvasPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
  // Ctrl or Shift turns a left click into a toggle.
  if (button == Qt::LeftButton) SelectAt(x, y, modifiers & (Qt::ControlModifier | Qt::ShiftModifier));
  if (button == Qt::RightButton) ShowPopup();
}

// Keeps the order given: images are gathered and loaded as one batch before each project opens.
// For example, a.png b.png p.tsp c.png loads a and b, opens p, then loads c; std::exchange empties
// the batch each time.
void TCommandTable::OpenPaths(const std::vector<std::string>& paths) {
  std::string error;
  const auto inputs = ExpandInputs(paths, TInputScan{}, window_.GetNotices(), error);
  if (!inputs) {
    window_.GetNotices().Notice(error, false);
    return;
  }
  std::vector<std::string> images;
  for (const auto& input : inputs->inputs) {
    if (input.kind == PackInput::Kind::Image) {
      images.push_back(input.path);
      continue;
    }
    LoadImageFiles(std::exchange(images, {}));
    OpenProjectAt(input.path);
  }
  LoadImageFiles(images);
}

bool TCommandTable::ConfirmClose() { return ConfirmDiscard("closing"); }

// An unmodified document passes without asking. Save succeeds only if the project was written, and
// Cancel stops the action that asked.
bool TCommandTable::ConfirmDiscard(const std::string& next) {
  if (!Document().IsModified()) return true;
  switch (window_.GetNotices().AskSave("The project has unsaved changes. Save them before " + next + "?")) {
    case Notices::SaveAnswer::Save: return SaveProject(Document().ProjectPath());
    case Notices::SaveAnswer::Discard: return true;
    case Notices::SaveAnswer::Cancel: return false;
  }
  return false;
}

TAddFolderDialog& TCommandTable::AddFolderDialog() {
  // Like the other dialog getters, it builds the dialog on first use and returns the same one
  // afterwards.
  if (!addFolderDialog_) addFolderDialog_ = std::make_unique<TAddFolderDialog>(&window_);
  return *addFolderDialog_;
}

TAddRectDialog& TCommandTable::AddRectDialog() {
  if (!addRectDialog_) {
    addRectDialog_ = std::make_unique<TAddRectDialog>(window_.Sheet(), window_.GetNotices(), window_.GetRequesters(), &window_);
  }
  return *addRectDialog_;
}

TSplitDialog& TCommandTable::SplitDialog() {
  if (!splitDialog_) splitDialog_ = std::make_unique<TSplitDialog>(window_.GetNotices(), window_);
  return *splitDialog_;
}

TFontLayoutDialog& TCommandTable::FontLayoutDialog() {
  if (!fontLayoutDialog_) {
    // The chooser scans the system's font folders each time it opens.
    auto chooseFont = [this] {
      TFontChooser chooser(SystemFontFolders(), window_.GetNotices(), window_.GetRequesters(), &window_);
      return chooser.Run();
    };
    fontLayoutDialog_ = std::make_unique<TFontLayoutDialog>(window_.Sheet(), window_.GetNotices(),
                                                            window_.TexArea().View().options, chooseFont, window_);
  }
  return *fontLayoutDialog_;
}

TAnimationPlayer& TCommandTable::AnimationPlayer() {
  if (!animationPlayer_) animationPlayer_ = std::make_unique<TAnimationPlayer>(window_);
  return *animationPlayer_;
}

THelpWindow& TCommandTable::HelpWindow() {
  // Held as a plain pointer rather than a unique_ptr like the other dialogs.
  if (!helpWindow_) helpWindow_ = new THelpWindow(window_);
  return *helpWindow_;
}

TExportSettingsDialog& TCommandTable::ExportSettingsDialog() {
  if (!exportSettingsDialog_) exportSettingsDialog_ = std::make_unique<TExportSettingsDialog>(&window_);
  return *exportSettingsDialog_;
}

TSettingsDialog& TCommandTable::SettingsDialog() {
  if (!settingsDialog_) settingsDialog_ = std::make_unique<TSettingsDialog>(&window_);
  return *settingsDialog_;
}

TSelectFormatDialog& TCommandTable::SelectFormatDialog() {
  if (!selectFormatDialog_) selectFormatDialog_ = std::make_unique<TSelectFormatDialog>(&window_);
  return *selectFormatDialog_;
}

}  // namespace tessarin
