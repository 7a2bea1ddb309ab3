#include "app/command_table.h"

#include <QComboBox>
#include <QMenu>
#include <QCursor>
#include <QSignalBlocker>
#include <QTimer>

#include "app/add_rect_dialog.h"
#include "app/animation_player.h"
#include "app/effect_panel.h"
#include "app/effects_window.h"
#include "app/entry_list_model.h"
#include "app/font_chooser.h"
#include "app/font_layout_dialog.h"
#include "app/image_loading.h"
#include "app/main_window.h"
#include "app/select_format_dialog.h"
#include "app/split_dialog.h"
#include "app/tex_area.h"
#include "effects/apply_effect.h"
#include "effects/effect_registry.h"
#include "files/export.h"
#include "files/project_file.h"
#include "pack/pack_run.h"
#include "pack/smallest_size.h"
#include "platform/image_io.h"
#include "platform/input_paths.h"
#include "sheet/animation_sets.h"
#include "sheet/frame_preview.h"
#include "sheet/status_text.h"
#include "support/number_text.h"

namespace tessarin {
namespace {

constexpr const char* kAboutCredits =
    "\nA texture atlas packer for game developers."
    "\nBuilt with Qt, libpng, libjpeg-turbo and zlib.";

struct TPopupState {
  const char* tagName;
  bool (*enabled)(const TRect& entry, int kind);
};

bool Only(int kind, int wanted) { return kind == wanted; }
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

TCommandTable::TCommandTable(TMainWindow& window) : window_(window) { RegisterMenuCommands(); }

TCommandTable::~TCommandTable() = default;

void TCommandTable::RegisterMenuCommands() {
  menuCommands_ = {
      {"MENU_NEW", [this] { New(); }},
      {"MENU_OPENPROJECT", [this] { OpenProject(); }},
      {"MENU_SAVEPROJECT", [this] { SaveProject(projectPath_); }},
      {"MENU_SAVEPROJECTAS", [this] { SaveProject(""); }},
      {"MENU_EXPORT", [this] { Export(); }},
      {"MENU_SETTINGS", [this] { window_.GetNotices().Notice("Todo", false); }},
      {"MENU_EXIT", [this] { window_.close(); }},
      {"MENU_SAVEIMAGE", [this] { SaveImage(texturePath_); }},
      {"MENU_SAVEIMAGEAS", [this] { SaveImage(""); }},
      {"MENU_SMALLESTFIT", [this] { FitTexture(); }},
      {"MENU_ABOUT", [this] { About(); }},
      {"MENU_HELPTOPICS", [this] { window_.GetNotices().Notice("ToDo", false); }},
      {"POP_ATTACH", [this] { RunOnPopupEntry([this](const RectPtr& e) { return AttachFrame(window_.Sheet(), e); }); }},
      {"POP_DETACH", [this] { RunOnPopupEntry([this](const RectPtr& e) { return DetachFrame(window_.Sheet(), e); }); }},
      {"POP_DETACHALL",
       [this] { RunOnPopupEntry([this](const RectPtr& e) { return DetachAllFrames(window_.Sheet(), e); }); }},
      {"POP_SPLITATTACH", [this] { Split(true); }},
      {"POP_SPLIT", [this] { Split(false); }},
      {"POP_DUPLICATE", [this] { RunOnPopupEntry([this](const RectPtr& e) { return window_.Sheet().Duplicate(e) != nullptr; }); }},
      {"POP_UNDO", [this] {
         RunOnPopupEntry([](const RectPtr& e) {
           const bool had = !e->undo.empty();
           e->PopUndo();
           return had;
         });
       }},
      {"POP_RELOAD", [this] {
         RunOnPopupEntry([this](const RectPtr& e) {
           if (e->file.empty()) return false;
           window_.Sheet().ReloadImage(e);
           return true;
         });
       }},
      {"POP_REMOVE", [this] {
         RunOnPopupEntry([this](const RectPtr& e) {
           const bool inSheet = e->link.has_value();
           window_.Sheet().Remove(e);
           return inSheet;
         });
       }},
  };
}

void TCommandTable::RunMenuTag(int tag) {
  for (const auto& [name, command] : menuCommands_) {
    if (window_.Menu().GetTag(name) == tag) {
      command();
      return;
    }
  }
}

void TCommandTable::RunMenu(const std::string& tagName) { RunMenuTag(window_.Menu().GetTag(tagName)); }

void TCommandTable::Post(const std::string& tagName) {
  // The button asks for the menu command after this event, as a second press of the menu would.
  QAction* action = window_.Menu().GetAction(tagName);
  QTimer::singleShot(0, action, &QAction::trigger);
}

void TCommandTable::MainToolbar(int slot) {
  switch (slot) {
    case 0: Post("MENU_NEW"); break;
    case 1: Post("MENU_OPENPROJECT"); break;
    case 2: Post("MENU_SAVEPROJECT"); break;
    case 4: Post("MENU_EXPORT"); break;
    case 6: ToggleBackground(); break;
    default: break;
  }
}

void TCommandTable::ListToolbar(int slot) {
  switch (slot) {
    case 0: AddImages(); break;
    case 1: AddSpacer(); break;
    case 2: AddFont(); break;
    case 4: RemoveSelected(); break;
    default: break;
  }
}

void TCommandTable::FrameToolbar(int slot) {
  switch (slot) {
    case 0: MoveFrame(-1); break;
    case 1: MoveFrame(1); break;
    case 3: PlayAnimation(); break;
    default: break;
  }
}

void TCommandTable::BottomToolbar(int slot) {
  switch (slot) {
    case 0: MoveSelected(-1); break;
    case 1: MoveSelected(1); break;
    case 3: SortRects(); break;
    default: break;
  }
}

void TCommandTable::New() {
  if (!window_.GetNotices().Ask("Clear current workspace?")) return;
  TSheet& sheet = window_.Sheet();
  TTexArea& area = window_.TexArea();
  sheet.Clear();
  area.Resize(area.View().options.GetInt("Texture Width"), area.View().options.GetInt("Texture Height"));
  window_.RefreshSheet(1);
  window_.SetTitleText(window_.TitleText());
  window_.WidthCombo().setEditText(QString::number(area.GetTexWidth()));
  window_.HeightCombo().setEditText(QString::number(area.GetTexHeight()));
  changed_ = false;
}

void TCommandTable::AfterOpening(bool hadEntries, bool complete) {
  // A sheet that now mixes earlier entries with a file's, or holds part of a
  // damaged file, is in no file as it stands.
  changed_ = changed_ || hadEntries || !complete;
}

void TCommandTable::OpenProject() {
  TSheet& sheet = window_.Sheet();
  const bool hadEntries = sheet.rectList.Count() > 0;
  const TProjectOutcome outcome = tessarin::OpenProject(sheet, window_.GetRequesters());
  projectPath_ = outcome.path;
  if (outcome.windowTitle) window_.SetTitleText(*outcome.windowTitle);
  if (outcome.repack) window_.RefreshSheet(1);
  if (!outcome.path.empty()) AfterOpening(hadEntries, outcome.complete);
}

void TCommandTable::SaveProject(const std::string& path) {
  const TProjectOutcome outcome = tessarin::SaveProject(window_.Sheet(), window_.GetRequesters(), path);
  projectPath_ = outcome.path;
  if (outcome.windowTitle) window_.SetTitleText(*outcome.windowTitle);
  window_.SetStatusText(projectPath_.empty() ? "File Not Saved!" : "File Saved: " + projectPath_);
  if (outcome.complete) changed_ = false;
}

void TCommandTable::Export() {
  TTexArea& area = window_.TexArea();
  const TExportOutcome outcome = ExportSheet(window_.Sheet(), window_.GetRequesters(), area.GetTexWidth(),
                                            area.GetTexHeight(), [this] { return SelectFormatDialog().Choose(); });
  if (!outcome.TexturePath().empty()) window_.SetStatusText("File Saved: " + outcome.TexturePath());
}

void TCommandTable::FitTexture() {
  TTexArea& area = window_.TexArea();
  const auto size = SmallestSize(window_.Sheet(), area.View().atlas.spacing, kMaxImageSide);
  if (size) {
    area.Resize(size->width, size->height);
    for (auto [combo, side] : {std::pair{&window_.WidthCombo(), size->width}, {&window_.HeightCombo(), size->height}}) {
      const QSignalBlocker quiet(combo);
      combo->setEditText(QString::number(side));
    }
    window_.SetTitleText(window_.TitleText());
  } else {
    const std::string most = std::to_string(kMaxImageSide);
    window_.GetNotices().Notice("No texture up to " + most + " x " + most + " holds every entry.", false);
  }
  // The search leaves the sheet packed at the last size it tried.
  window_.RefreshSheet(1);
}

void TCommandTable::SaveImage(const std::string& path) {
  TTexArea& area = window_.TexArea();
  const TExportOutcome outcome =
      SaveTexturePng(window_.Sheet(), window_.GetRequesters(), area.GetTexWidth(), area.GetTexHeight(), path);
  // A failed or cancelled save keeps the path of the last good one.
  if (!outcome.TexturePath().empty()) texturePath_ = outcome.TexturePath();
  window_.SetStatusText(outcome.TexturePath().empty() ? "File Not Saved!" : "File Saved: " + texturePath_);
}

void TCommandTable::About() {
  window_.GetNotices().Notice(std::string("Tessarin\nv") + TMainWindow::kVersionText + kAboutCredits, false);
}

void TCommandTable::RunOnPopupEntry(const std::function<bool(const RectPtr&)>& change) {
  if (popupEntry_ && change(popupEntry_)) changed_ = true;
  window_.RefreshSheet(1);
}

void TCommandTable::Split(bool keepSet) {
  if (!popupEntry_) return;
  const RectPtr root = SplitDialog().Run(popupEntry_);
  if (root) changed_ = true;
  // Splitting apart leaves each cell on its own; one cell alone has no frames to detach, which is said.
  if (root && !keepSet) DetachAllFrames(window_.Sheet(), root);
  window_.RefreshSheet(1);
}

void TCommandTable::MoveFrame(int direction) {
  QListView& frames = window_.FrameList();
  const int row = TMainWindow::SelectedRow(frames);
  const int rows = frames.model()->rowCount();
  if (row < 0 || (direction < 0 && row == 0) || (direction > 0 && row >= rows - 1)) return;
  const RectPtr frame = window_.Sheet().FindName(TMainWindow::RowText(frames, row));
  const RectPtr root = frame ? frame->Parent() : nullptr;
  if (!root) return;
  const int moved = direction < 0 ? MoveFrameUp(frame) : MoveFrameDown(frame);
  if (moved) changed_ = true;
  window_.FillFrameList(root);
  window_.SelectRow(frames, row + direction * moved);
}

void TCommandTable::PlayAnimation() {
  const RectPtr selected = window_.Sheet().FindSelected();
  if (!selected) {
    window_.GetNotices().Notice("No rect select.", false);
    return;
  }
  AnimationPlayer().Play(selected);
}

void TCommandTable::ChooseEffect(const QString& className) {
  currentEffect_.reset();
  auto effect = CreateEffect(className.toStdString());
  if (!effect) return;
  TEffectsWindow& window = window_.EffectsWindow();
  currentEffect_ = std::make_unique<TEffectPanel>(std::move(effect), window.SettingsBox(), window_.GetRequesters());
  connect(currentEffect_.get(), &TEffectPanel::ApplyRequested, this, &TCommandTable::ApplyCurrentEffect);
  window.Description().setText(QString::fromStdString(currentEffect_->Effect().Description()));
}

void TCommandTable::ApplyCurrentEffect() {
  if (ApplyEffect(window_.Sheet(), currentEffect_->Effect())) changed_ = true;
  window_.RefreshSheet(1);
}

void TCommandTable::AddImages() {
  const auto paths = window_.GetRequesters().RequestFiles("Open Gfx Files", "Gfx Files:png,jpg,jpeg,bmp;All Files:*", "");
  if (LoadImages(window_.Sheet(), paths, &window_) > 0) changed_ = true;
  window_.RefreshSheet(1);
}

void TCommandTable::AddSpacer() {
  if (AddRectDialog().Run()) changed_ = true;
  window_.RefreshSheet(1);
}

void TCommandTable::AddFont() {
  if (FontLayoutDialog().Run()) changed_ = true;
  window_.RefreshSheet(1);
}

void TCommandTable::RemoveSelected() {
  const int row = TMainWindow::SelectedRow(window_.EntryList());
  if (row < 0) return;
  if (RectPtr entry = window_.Sheet().FindName(TMainWindow::RowText(window_.EntryList(), row))) {
    window_.Sheet().Remove(entry);
    changed_ = true;
  }
  window_.RefreshSheet(1);
}

void TCommandTable::MoveSelected(int direction) {
  const int row = TMainWindow::SelectedRow(window_.EntryList());
  const int rows = window_.EntryRows().rowCount();
  if (row < 0 || (direction < 0 && row == 0) || (direction > 0 && row >= rows - 1)) return;
  RectPtr entry = window_.Sheet().FindName(TMainWindow::RowText(window_.EntryList(), row));
  if (!entry || !entry->link) return;
  TSheet& sheet = window_.Sheet();
  if ((direction < 0 ? MoveEntryUp(sheet, entry) : MoveEntryDown(sheet, entry)) != 0) changed_ = true;
  window_.RefreshSheet(1);
  window_.SelectRow(window_.EntryList(), row + direction);
}

void TCommandTable::SortRects() {
  SortSheet(window_.Sheet(), window_.SortCombo().currentIndex());
  changed_ = true;
  window_.RefreshSheet(1);
}

void TCommandTable::ToggleBackground() {
  TOptions& options = window_.TexArea().View().options;
  options.SetBool("Transparent Background", 1 - options.GetBool("Transparent Background"));
  window_.RefreshSheet(0);
}

void TCommandTable::SizeChanged(const QString& text, bool width) {
  TTexArea& area = window_.TexArea();
  const int present = width ? area.GetTexWidth() : area.GetTexHeight();
  const int value = ReadLeadingInteger(text.toStdString());
  if (value > kMaxImageSide) {
    window_.GetNotices().Notice(std::string("The texture ") + (width ? "width" : "height") + " can be at most " +
                                    std::to_string(kMaxImageSide) + " pixels.",
                                false);
    QComboBox& combo = width ? window_.WidthCombo() : window_.HeightCombo();
    const QSignalBlocker quiet(combo);
    combo.setEditText(QString::number(present));
    return;
  }
  if (value == present) return;
  if (width) {
    area.Resize(value, area.GetTexHeight());
  } else {
    area.Resize(area.GetTexWidth(), value);
  }
  window_.RefreshSheet(1);
  window_.SetTitleText(window_.TitleText());
}

void TCommandTable::WidthChanged(const QString& text) { SizeChanged(text, true); }

void TCommandTable::HeightChanged(const QString& text) { SizeChanged(text, false); }

void TCommandTable::SpacingChanged(const QString& text) {
  TView& view = window_.TexArea().View();
  const int value = ReadLeadingInteger(text.toStdString());
  if (value == view.atlas.spacing) return;
  view.atlas.spacing = value;
  view.options.SetInt("Spacing", value);
  window_.RefreshSheet(1);
}

void TCommandTable::ToggleEffectsWindow() {
  TEffectsWindow& effects = window_.EffectsWindow();
  effects.setVisible(effects.isHidden());
}

void TCommandTable::EntrySelected() {
  TSheet& sheet = window_.Sheet();
  sheet.ClearSelected();
  const int row = TMainWindow::SelectedRow(window_.EntryList());
  if (row < 0) {
    window_.RefreshSheet(0);
    return;
  }
  if (RectPtr entry = sheet.FindName(TMainWindow::RowText(window_.EntryList(), row))) {
    entry->selected = 1;
    window_.SetStatusText(SelectionStatusText(*entry));
  }
  window_.RefreshSheet(0);
  window_.SelectRow(window_.EntryList(), row);
}

void TCommandTable::SelectAt(int x, int y) {
  TSheet& sheet = window_.Sheet();
  RectPtr entry = sheet.EntryAt(x, y);
  if (!entry) return;
  sheet.ClearSelected();
  entry->selected = 1;
  window_.RefreshSheet(0);
  window_.SelectRow(window_.EntryList(), sheet.FindIndex(entry));
}

void TCommandTable::ShowPopup() {
  if (!window_.TexArea().lastRect) return;
  popupEntry_ = window_.TexArea().lastRect;
  const int kind = popupEntry_->Status();
  for (const auto& state : kPopupStates) window_.Menu().GetAction(state.tagName)->setEnabled(state.enabled(*popupEntry_, kind));
  window_.PopupMenu().popup(QCursor::pos());
}

void TCommandTable::CanvasPressed(Qt::MouseButton button, int x, int y) {
  if (button == Qt::LeftButton) SelectAt(x, y);
  if (button == Qt::RightButton) ShowPopup();
}

void TCommandTable::OpenPaths(const std::vector<std::string>& paths) {
  std::string error;
  const auto inputs = ExpandInputs(paths, error);
  if (!inputs) {
    window_.GetNotices().Notice(error, false);
    return;
  }
  TSheet& sheet = window_.Sheet();
  std::vector<std::string> images;
  auto loadPending = [&] {
    if (LoadImages(sheet, images, &window_) > 0) changed_ = true;
    images.clear();
  };
  for (const auto& input : *inputs) {
    if (input.kind == PackInput::Kind::Image) {
      images.push_back(input.path);
      continue;
    }
    loadPending();
    const bool hadEntries = sheet.rectList.Count() > 0;
    const TProjectOutcome outcome = OpenProjectFile(sheet, input.path);
    if (outcome.path.empty()) continue;
    projectPath_ = outcome.path;
    window_.SetTitleText(*outcome.windowTitle);
    AfterOpening(hadEntries, outcome.complete);
  }
  loadPending();
  window_.RefreshSheet(1);
}

bool TCommandTable::ConfirmDiscard() {
  return !changed_ || window_.GetNotices().Ask("Discard unsaved changes?");
}

TAddRectDialog& TCommandTable::AddRectDialog() {
  if (!addRectDialog_) {
    addRectDialog_ = std::make_unique<TAddRectDialog>(window_.Sheet(), window_.GetNotices(), window_.GetRequesters(), &window_);
  }
  return *addRectDialog_;
}

TSplitDialog& TCommandTable::SplitDialog() {
  if (!splitDialog_) splitDialog_ = std::make_unique<TSplitDialog>(window_.Sheet(), window_.GetNotices(), window_);
  return *splitDialog_;
}

TFontLayoutDialog& TCommandTable::FontLayoutDialog() {
  if (!fontLayoutDialog_) {
    // The chooser scans the system's font folders each time it opens.
    auto chooseFont = [this] {
      TFontChooser chooser(SystemFontFolders(), QPoint(100, 60), window_.GetNotices(), window_.GetRequesters(),
                           &window_);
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

TSelectFormatDialog& TCommandTable::SelectFormatDialog() {
  if (!selectFormatDialog_) selectFormatDialog_ = std::make_unique<TSelectFormatDialog>(&window_);
  return *selectFormatDialog_;
}

}  // namespace tessarin
