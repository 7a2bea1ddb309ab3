#pragma once

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/action_table.h"
#include "app/app_menu.h"
#include "app/held_notices.h"
#include "app/preferences.h"
#include "app/side_panel.h"
#include "app/window_placement.h"
#include "document/document.h"
#include "layout/page_packing.h"
#include "platform/notices.h"
#include "platform/requesters.h"
#include "sheet/sheet.h"

namespace tessarin {

class TCommandTable;
class TDiskWatcher;
class TEffectsWindow;
class THistoryPanel;
class TMarkDragger;
class TPropertiesPanel;
class TTexArea;

// The main window: the texture view on the left, the entry list, the sort and
// move buttons and the "Set" frame list on the right, the texture size and
// spacing above; and the hidden Effects window. What its controls do is the
// command table's; this class builds them and keeps the view, the lists and the
// title up to date with the document it shows.
class TMainWindow final : public QMainWindow, public TDocumentObserver {
  Q_OBJECT

 public:
  // The version of the package, which the packer and the descriptors give too.
  static constexpr const char* kVersionText = TESSARIN_VERSION;
  static constexpr const char* kStartTitle = "Quorrel's Tessarin";

  // Builds the window for a desktop of the given size (none when unknown); the
  // sheet's notices and the requesters are the ones every command uses.
  TMainWindow(Notices& notices, Requesters& requesters, std::optional<TDesktopSize> desktop);
  ~TMainWindow() override;

  // Brings the view and both lists up to date after a change of the sheet;
  // repack places every entry anew first.
  void RefreshSheet(int repack);
  // Shows root and its frames in the frame list.
  void FillFrameList(const RectPtr& root);
  void DocumentChanged(unsigned flags) override;
  // The texture settings of the document in the view and the combos.
  void ShowTexture();

  void SetStatusText(const std::string& text);
  // The status line for the entry selected: its place, on the page shown or another.
  std::string SelectionStatus(const TRect& entry) const;
  // The preferences in the view: its background now, its size for the next New.
  void ApplyPreferences();
  TPreferences& Preferences() { return preferences_; }
  // File, Open Recent; filled from the preferences each time it opens.
  QMenu& RecentMenu() { return *recentMenu_; }

  // The selected row of a list (the entry list or the frame list); -1 for none.
  static int SelectedRow(const QListView& list);
  // The name of the entry of a row of a list.
  static std::string RowText(const QListView& list, int row);
  // Selects a row of a list as the program does: no selection command runs.
  void SelectRow(QListView& list, int row);

  TDocument& Document() { return document_; }
  // The notices of the sheet, which a long command may hold and show at its end.
  THeldNotices& SheetNotices() { return sheetNotices_; }
  TSheet& Sheet() { return document_.Sheet(); }
  Notices& GetNotices() { return notices_; }
  Requesters& GetRequesters() { return requesters_; }
  TTexArea& TexArea() { return *texArea_; }
  QSpinBox& PageBox() { return *pageBox_; }
  QAction& PageControl() { return *pageControl_; }
  QLabel& PlacedLabel() { return *placedLabel_; }
  QLabel& DiskLabel() { return *diskLabel_; }
  TDiskWatcher& DiskWatcher() { return *diskWatcher_; }
  TAppMenu& Menu() { return *menu_; }
  TCommandTable& Commands() { return *commands_; }
  TEffectsWindow& EffectsWindow() { return *effectsWindow_; }
  QMenu& PopupMenu() { return *popupMenu_; }
  QListView& EntryList() { return side_->EntryList(); }
  TEntryFilter& EntryFilter() { return side_->EntryFilter(); }
  // The entries selected in the entry list, in list order.
  std::vector<RectPtr> SelectedEntries() const { return side_->SelectedEntries(); }
  THistoryPanel& HistoryPanel() { return *historyPanel_; }
  TPropertiesPanel& PropertiesPanel() { return *propertiesPanel_; }
  QListView& FrameList() { return side_->FrameList(); }
  TEntryListModel& EntryRows() { return side_->EntryRows(); }
  TEntryListModel& FrameRows() { return side_->FrameRows(); }
  QComboBox& WidthCombo() { return *widthCombo_; }
  QComboBox& HeightCombo() { return *heightCombo_; }
  QComboBox& SpacingCombo() { return *spacingCombo_; }
  QComboBox& SortCombo() { return side_->SortCombo(); }
  QPushButton& EffectsButton() { return *effectsButton_; }
  // The action of a command id (the tag name where the command has a menu item).
  QAction& Action(const std::string& id) { return actions_->Get(id); }
  // The actions of a toolbar's slots in strip order, null for separators.
  const std::vector<QAction*>& MainToolbarSlots() const { return mainSlots_; }
  const std::vector<QAction*>& ListToolbarSlots() const { return side_->ListSlots(); }
  const std::vector<QAction*>& BottomToolbarSlots() const { return side_->BottomSlots(); }
  const std::vector<QAction*>& FrameToolbarSlots() const { return side_->FrameSlots(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void createActions();
  void createMenus();
  void createEditMenu();
  void createRecentMenu();
  void createExportItems();
  void FillRecentMenu();
  void createEffectsWindow();
  // The texture area on the left and the lists on the right.
  void createClientArea();
  void createMainToolbar();
  void createSizeControls();
  void createEffectsButton();
  void createZoomControls();
  // The page switch, shown while the entries take several pages, and the count of entries not placed.
  void createPageControls();
  void createDiskWatcher();
  // The history list, docked beside the lists and hidden until asked for.
  void createHistoryPanel();
  // The selected entry's properties, docked beside the lists.
  void createPropertiesPanel();
  // Dragging the selected entry's pivot and border guides on the canvas.
  void createMarkDragger();
  // Keeps the window's place and size for the next run.
  void RememberPlacement();
  // The status bar's count of entries missing or changed on disk.
  void ShowDiskMarks();
  void connectCommands();
  // Packs the sheet at the texture's size: with pages, onto as many as it takes,
  // showing the page chosen. Shows the pages and what is not placed.
  void PackSheet();
  QComboBox* AddSizeCombo(const QStringList& items, int value);
  void ShowZoom(double factor);
  // The project's file in the title, with the modified mark.
  void ShowTitle();
  // The names of the steps that Undo and Redo would take.
  void ShowHistory();
  // Greys the list commands that the selection gives nothing to act on.
  void ShowActionStates();

  THeldNotices sheetNotices_;
  TDocument document_;
  Notices& notices_;
  Requesters& requesters_;
  TPreferences preferences_;
  std::unique_ptr<TActionTable> actions_;
  QMenu* recentMenu_ = nullptr;
  std::unique_ptr<TAppMenu> menu_;
  QMenu* popupMenu_ = nullptr;
  TEffectsWindow* effectsWindow_ = nullptr;
  TTexArea* texArea_ = nullptr;
  QToolBar* mainToolbar_ = nullptr;
  QComboBox* widthCombo_ = nullptr;
  QComboBox* heightCombo_ = nullptr;
  QComboBox* spacingCombo_ = nullptr;
  QPushButton* effectsButton_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QAction* pageControl_ = nullptr;  // the page switch's place in the toolbar
  QLabel* placedLabel_ = nullptr;
  QLabel* diskLabel_ = nullptr;        // how many entries are missing or changed on disk
  // Declared after the document, so that it stops observing before the document goes.
  std::unique_ptr<TDiskWatcher> diskWatcher_;
  TSidePanel* side_ = nullptr;
  THistoryPanel* historyPanel_ = nullptr;
  TPropertiesPanel* propertiesPanel_ = nullptr;
  TMarkDragger* markDragger_ = nullptr;
  std::vector<QAction*> mainSlots_;
  // The entries placed on a page other than the one shown, with their places there.
  std::unordered_map<const TRect*, TItemPlace> elsewhere_;
  bool selectingRow_ = false;
  std::unique_ptr<TCommandTable> commands_;
};

}  // namespace tessarin
