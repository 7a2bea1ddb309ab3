#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"

namespace tessarin {

class TActionTable;
class TAddFolderDialog;
class TAddRectDialog;
class TAnimationPlayer;
class TEffectPanel;
class TFontLayoutDialog;
class THelpWindow;
class TMainWindow;
class TSelectFormatDialog;
class TSettingsDialog;
class TExportSettingsDialog;
class TSplitDialog;

// Every command of the main window: menu items, toolbar buttons, the size and
// spacing combos, list selection and clicks on the canvas. Changes of the
// project go through the window's document, one step each.
class TCommandTable final : public QObject {
  Q_OBJECT

 public:
  explicit TCommandTable(TMainWindow& window);
  ~TCommandTable() override;

  // Makes each action of the table run its command.
  void ConnectActions(const TActionTable& actions);

  void WidthChanged(const QString& text);
  void HeightChanged(const QString& text);
  void SpacingChanged(const QString& text);
  void ToggleEffectsWindow();
  // Makes a fresh effect of the class name the live one, with its controls in the
  // Effects window, and shows its description.
  void ChooseEffect(const QString& className);
  void EntrySelected();
  void CanvasPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

  // Adds image files and the image files of folders, and opens project files,
  // in the order given (the program's arguments, files dropped on the window).
  void OpenPaths(const std::vector<std::string>& paths);
  // True when the window may close: nothing would be lost, the user saved it,
  // or the user chose to discard it.
  bool ConfirmClose();
  // Removes the entries selected in the entry list, as one step.
  void RemoveSelected();
  // Moves the entries of the rows to stand before the entry of beforeRow (the
  // row count: at the end), as one step.
  void DropRows(const std::vector<int>& rows, int beforeRow);

  const RectPtr& PopupEntry() const { return popupEntry_; }
  // The live effect with its controls; null until one is chosen.
  TEffectPanel* CurrentEffect() { return currentEffect_.get(); }
  // The dialogs, built on first use and kept.
  TAddRectDialog& AddRectDialog();
  TAddFolderDialog& AddFolderDialog();
  TSelectFormatDialog& SelectFormatDialog();
  TSplitDialog& SplitDialog();
  TFontLayoutDialog& FontLayoutDialog();
  TAnimationPlayer& AnimationPlayer();
  THelpWindow& HelpWindow();
  TSettingsDialog& SettingsDialog();
  TExportSettingsDialog& ExportSettingsDialog();

 private:
  TDocument& Document();
  void New();
  void OpenProject();
  // Opens the project file: over a sheet with entries, after asking whether it
  // replaces the sheet or adds its entries; a replaced sheet's unsaved changes
  // are saved or discarded first, as the user says.
  void OpenProjectAt(const std::string& path);
  // Adds the frames of an atlas (.json, .xml, .atlas) as entries and its
  // animations as sets, in one undoable step; a notice when it cannot be read.
  void OpenAtlasAt(const std::string& path);
  // True when the document may be let go before next (what happens then, as
  // "closing"): nothing would be lost, the user saved it, or chose to discard it.
  bool ConfirmDiscard(const std::string& next);
  // Saves to path, or to a path asked for when it is empty; true when saved.
  bool SaveProject(const std::string& path);
  // Writes the export the document keeps, asking for output and format when
  // it keeps none (or when asked is true) and keeping what was chosen.
  void Export(bool ask);
  void EditExportSettings();
  void SaveImage(const std::string& path);
  // Resizes the texture to the smallest power-of-two size that holds every entry.
  void FitTexture();
  void About();
  void ShowHelp();
  void EditSettings();
  // Puts a project file just opened or saved first in the Open Recent list.
  void Remember(const std::string& path);
  void RunOnPopupEntry(const std::function<void(TDocument&, const RectPtr&)>& change);
  void Split(bool keepSet);
  void ApplyCurrentEffect();
  void MoveFrame(int direction);
  void PlayAnimation();
  void AddImages();
  // Adds the pictures of a folder chosen, and keeps the folder with the project.
  void AddFolder();
  // Adds the image files as one step.
  void LoadImageFiles(const std::vector<std::string>& paths);
  void LoadImageFiles(const std::string& stepName, const std::vector<TImageFile>& files);
  void AddSpacer();
  void AddFont();
  void MoveSelected(int direction);
  void SortRects();
  void ToggleBackground();
  void ShowPopup();
  // Selects the entry at texture pixel x, y alone, or with toggle adds it to the
  // selection or takes it out (Ctrl or Shift click).
  void SelectAt(int x, int y, bool toggle);
  // The status line names the one selected entry, or counts several.
  void ShowSelectionStatus();
  // The whole number typed, when it is one and at least least; otherwise the
  // combos show the present values again and nothing.
  std::optional<int> TypedNumber(const QString& text, int least);
  // Resizes the texture when the size typed differs from the present one;
  // sizes beyond the limit are refused and the combo shows the present size again.
  void SizeChanged(const QString& text, bool width);

  TMainWindow& window_;
  RectPtr popupEntry_;
  std::unique_ptr<TAddRectDialog> addRectDialog_;
  std::unique_ptr<TAddFolderDialog> addFolderDialog_;
  std::unique_ptr<TSelectFormatDialog> selectFormatDialog_;
  std::unique_ptr<TSplitDialog> splitDialog_;
  std::unique_ptr<TFontLayoutDialog> fontLayoutDialog_;
  std::unique_ptr<TAnimationPlayer> animationPlayer_;
  THelpWindow* helpWindow_ = nullptr;  // owned by the main window
  std::unique_ptr<TSettingsDialog> settingsDialog_;
  std::unique_ptr<TExportSettingsDialog> exportSettingsDialog_;
  std::unique_ptr<TEffectPanel> currentEffect_;
};

}  // namespace tessarin
