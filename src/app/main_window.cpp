/*
 * Builds the main window around one document. The constructor creates actions, menus, the texture
 * view, side panel, toolbar controls and docks in a fixed order, then registers as the document's
 * observer. Commands go through the command table, and document changes come back through
 * DocumentChanged, which refreshes what its flags name. RefreshSheet is the common path: it
 * repacks when asked, redraws the view, refills the entry and frame lists, and updates the action
 * states. The selectingRow_ flag marks selection changes the window makes itself, so that they are
 * not taken as the user's choice.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUrl>
#include <algorithm>
#include <random>

#include "app/action_states.h"
#include "app/action_table.h"
#include "app/command_table.h"
#include "app/disk_watcher.h"
#include "app/effects_window.h"
#include "app/history_panel.h"
#include "app/mark_dragger.h"
#include "app/properties_panel.h"
#include "app/side_panel.h"
#include "app/strip_toolbar.h"
#include "app/tex_area.h"
#include "app/tex_canvas.h"
#include "files/project_file.h"
#include "layout/sheet_pages.h"
#include "sheet/disk_check.h"
#include "sheet/status_text.h"

namespace tessarin {
namespace {

// A label and its combo, kept together when the toolbar runs out of room.
QWidget* Labelled(const QString& text, QComboBox& combo, QWidget& parent) {
  auto* pair = new QWidget(&parent);
  auto* row = new QHBoxLayout(pair);
  row->setContentsMargins(6, 0, 0, 0);
  row->setSpacing(4);
  auto* label = new QLabel(text, pair);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(label);
  // The pair owns both the label and, once reparented, the combo, so the toolbar moves or hides
  // them together.
  combo.setParent(pair);
  row->addWidget(&combo);
  return pair;
}

}  // namespace

// The document reports through sheetNotices_ rather than the notices directly, and takes a seed
// drawn from std::random_device.
TMainWindow::TMainWindow(Notices& notices, Requesters& requesters, std::optional<TDesktopSize> desktop)
    : sheetNotices_(notices),
      document_(sheetNotices_, {}, std::random_device{}()),
      notices_(notices),
      requesters_(requesters) {
  commands_ = std::make_unique<TCommandTable>(*this);
  // Preferences come first, so that the start placement can use the saved window place against the
  // desktop size, which may be unknown.
  preferences_.Load();
  const TWindowPlacement place = StartPlacement(preferences_.window, desktop);
  move(place.x, place.y);
  resize(place.width, place.height);
  setMinimumSize(500, 480);
  // Called for its effect: QMainWindow creates the status bar on the first call, so it exists
  // before the labels are added to it.
  statusBar();

  // Order matters here. Actions come first because menus and toolbars look them up by id. The
  // client area comes before the toolbar because the size combos read the texture area's size. The
  // properties panel comes after the side panel because it installs the renamer there.
  createActions();
  createMenus();
  createEditMenu();
  createRecentMenu();
  createExportItems();
  createEffectsWindow();
  createClientArea();
  createMainToolbar();
  createEffectsButton();
  createZoomControls();
  createPageControls();
  createDiskWatcher();
  createHistoryPanel();
  createPropertiesPanel();
  createMarkDragger();
  connectCommands();
  // The observer is registered once every widget exists; the three calls after it bring the new
  // window in line with the document as it stands.
  document_.AddObserver(*this);
  ShowTitle();
  ShowHistory();
  ShowActionStates();
  setAcceptDrops(true);
  // Keys such as F4 belong to the menu commands, not to a combo that happens to have the focus.
  side_->EntryList().setFocus();
}

TMainWindow::~TMainWindow() {
  // Removed first, so that the document cannot call back into a window being torn down.
  document_.RemoveObserver(*this);
  // An entry name still being edited is committed as the list's widgets die,
  // after the document's notices are gone: that late edit is dropped.
  side_->EntryRows().SetRenamer(nullptr);
}

void TMainWindow::createActions() { actions_ = std::make_unique<TActionTable>(*this); }

void TMainWindow::createMenus() {
  menu_ = std::make_unique<TAppMenu>();
  TAppMenu& m = *menu_;
  // An empty id adds a separator instead of an item.
  auto item = [&](const std::string& id, const std::string& parent) {
    if (id.empty()) {
      m.AddSeparator(parent);
    } else {
      m.AddItem(actions_->Get(id), id, parent);
    }
  };
  popupMenu_ = m.AddPopup("popup", "POPUP", *this);
  for (const char* id : {"POP_ATTACH", "POP_DETACH", "POP_DETACHALL", "", "POP_SPLITATTACH", "POP_SPLIT", "",
                         "POP_DUPLICATE", "POP_UNDO", "POP_RELOAD", "", "POP_REMOVE"}) {
    item(id, "POPUP");
  }
  m.AddMenu("&File", "MENU_FILE", *menuBar());
  for (const char* id : {"MENU_NEW", "MENU_OPENPROJECT", "MENU_SAVEPROJECT", "MENU_SAVEPROJECTAS", "", "MENU_EXPORT",
                         "", "MENU_SETTINGS", "", "MENU_EXIT"}) {
    item(id, "MENU_FILE");
  }
  m.AddMenu("&Image", "MENU_IMAGE", *menuBar());
  item("MENU_SAVEIMAGE", "MENU_IMAGE");
  item("MENU_SAVEIMAGEAS", "MENU_IMAGE");
  m.AddMenu("&Help", "MENU_HELP", *menuBar());
  item("MENU_ABOUT", "MENU_HELP");
  item("MENU_HELPTOPICS", "MENU_HELP");
  // Added last so that the items before keep their tags.
  item("", "MENU_IMAGE");
  item("MENU_SMALLESTFIT", "MENU_IMAGE");
}

void TMainWindow::createEditMenu() {
  auto* edit = new QMenu("&Edit", this);
  // Inserted before the Image menu's action, so Edit sits between File and Image.
  menuBar()->insertMenu(menu_->GetMenu("MENU_IMAGE")->menuAction(), edit);
  edit->addAction(&Action("EDIT_UNDO"));
  edit->addAction(&Action("EDIT_REDO"));
  edit->addAction(&Action("EDIT_HISTORY"));
  edit->addSeparator();
  edit->addAction(&Action("EDIT_DELETE"));
  edit->addAction(&Action("EDIT_RENAME"));
  edit->addAction(&Action("EDIT_PROPERTIES"));
  edit->addAction(&Action("EDIT_DETECTSETS"));
  edit->addSeparator();
  edit->addAction(&Action("ADD_IMAGE"));
  edit->addAction(&Action("ADD_FOLDER"));
  // Undo and redo go straight to the document rather than through the command table.
  connect(&Action("EDIT_UNDO"), &QAction::triggered, this, [this] { document_.Undo(); });
  connect(&Action("EDIT_REDO"), &QAction::triggered, this, [this] { document_.Redo(); });
}

void TMainWindow::createHistoryPanel() {
  historyPanel_ = new THistoryPanel(document_, *this);
  addDockWidget(Qt::RightDockWidgetArea, historyPanel_);
  // Starts hidden; Fill does nothing while the panel is hidden, and the panel's show event fills
  // it.
  historyPanel_->hide();
  connect(&Action("EDIT_HISTORY"), &QAction::triggered, this,
          [this] { historyPanel_->setVisible(historyPanel_->isHidden()); });
}

void TMainWindow::createPropertiesPanel() {
  propertiesPanel_ = new TPropertiesPanel(document_, *this);
  addDockWidget(Qt::RightDockWidgetArea, propertiesPanel_);
  connect(&Action("EDIT_PROPERTIES"), &QAction::triggered, this,
          [this] { propertiesPanel_->setVisible(propertiesPanel_->isHidden()); });
  // Renaming in the entry list goes through the document, so that it becomes an undoable step.
  side_->EntryRows().SetRenamer(
      [this](const RectPtr& entry, const std::string& name) { return document_.RenameEntry(entry, name); });
  connect(&Action("EDIT_RENAME"), &QAction::triggered, this,
          [this] { side_->EntryList().edit(side_->EntryList().currentIndex()); });
}

void TMainWindow::createMarkDragger() { markDragger_ = new TMarkDragger(document_, texArea_->View()); }

void TMainWindow::createRecentMenu() {
  recentMenu_ = new QMenu("Open &Recent", this);
  // Inserted before Save Project, so Open Recent follows New and Open Project.
  menu_->GetMenu("MENU_FILE")->insertMenu(&Action("MENU_SAVEPROJECT"), recentMenu_);
  // Rebuilt each time the menu opens, so it lists the preferences' recent paths as they are at
  // that moment.
  connect(recentMenu_, &QMenu::aboutToShow, this, &TMainWindow::FillRecentMenu);
}

// Beside Export, outside the menus' tags, so that the items there keep theirs.
void TMainWindow::createExportItems() {
  QMenu& file = *menu_->GetMenu("MENU_FILE");
  const QList<QAction*> items = file.actions();
  // Inserting before the action that follows Export puts both items directly after Export, Export
  // As first.
  QAction* afterExport = items.at(items.indexOf(&Action("MENU_EXPORT")) + 1);
  file.insertAction(afterExport, &Action("MENU_EXPORTAS"));
  file.insertAction(afterExport, &Action("MENU_EXPORTSETTINGS"));
}

void TMainWindow::FillRecentMenu() {
  recentMenu_->clear();
  const QStringList& paths = preferences_.Recent();
  for (qsizetype i = 0; i < paths.size(); ++i) {
    const QString path = paths[i];
    // A path's own "&" must show as itself, not mark a mnemonic.
    QAction* item = recentMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(QString(path).replace("&", "&&")));
    // The path is captured by value, so each item opens the path it was built with.
    connect(item, &QAction::triggered, this, [this, path] { commands_->OpenPaths({path.toStdString()}); });
  }
  if (paths.isEmpty()) recentMenu_->addAction("No recent projects")->setEnabled(false);
}

void TMainWindow::ApplyPreferences() {
  TOptions& options = texArea_->View().options;
  options.SetBool("Transparent Background", preferences_.transparentBackground);
  options.SetInt("Texture Width", preferences_.textureWidth);
  options.SetInt("Texture Height", preferences_.textureHeight);
  // Zero means the view is redrawn and the lists are refilled without repacking.
  RefreshSheet(0);
}

void TMainWindow::createEffectsWindow() {
  effectsWindow_ = new TEffectsWindow(*this);
  effectsWindow_->hide();
}

void TMainWindow::createClientArea() {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  auto* row = new QHBoxLayout(client);
  row->setContentsMargins(0, 2, 0, 0);
  row->setSpacing(2);
  auto* texHost = new QWidget(client);
  row->addWidget(texHost, 1);
  // The texture area lives in texHost, which takes stretch 1, so the side panel keeps its own
  // width.
  texArea_ = new TTexArea(Sheet(), *texHost, *statusBar());
  // A click on the canvas takes the focus from a combo, so that the editing keys act on the document.
  texArea_->View().canvas->setFocusPolicy(Qt::ClickFocus);
  side_ = new TSidePanel(*actions_, *client);
  row->addWidget(side_);
  // The first document starts as New would make it.
  ApplyPreferences();
  texArea_->Resize(preferences_.textureWidth, preferences_.textureHeight);
  // Reset reads the size from the view after the resize, so the document and the view start from
  // the same texture size and spacing.
  document_.Reset({texArea_->GetTexWidth(), texArea_->GetTexHeight(), texArea_->View().options.GetInt("Spacing")});
}

QComboBox* TMainWindow::AddSizeCombo(const QStringList& items, int value) {
  auto* combo = new QComboBox(this);
  combo->setEditable(true);
  combo->addItems(items);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // What is typed is taken as typed: "10" must not become 1024.
  combo->setCompleter(nullptr);
  // The value is set as text, so it shows even when it is not one of the listed sizes.
  combo->setEditText(QString::number(value));
  return combo;
}

void TMainWindow::createMainToolbar() {
  mainToolbar_ = addToolBar("Main");
  mainSlots_ = actions_->Slots({"MENU_NEW", "MENU_OPENPROJECT", "MENU_SAVEPROJECT", "", "MENU_EXPORT", "", "BACKGROUND"});
  FillStripToolbar(*mainToolbar_, "mainToolbar.png", mainSlots_);
  createSizeControls();
}

void TMainWindow::createSizeControls() {
  const QStringList sizes = {"16", "24", "32", "64", "128", "256", "512", "1024", "2048", "4096", "8192", "16384"};
  // These show the texture area's size as createClientArea left it.
  widthCombo_ = AddSizeCombo(sizes, texArea_->GetTexWidth());
  heightCombo_ = AddSizeCombo(sizes, texArea_->GetTexHeight());
  spacingCombo_ = AddSizeCombo({"0", "1", "2", "3", "4"}, texArea_->View().options.GetInt("Spacing"));
  for (auto [text, combo] : {std::pair{"Width", widthCombo_}, {"Height", heightCombo_}, {"Spacing", spacingCombo_}}) {
    // Wide enough for the five digits of the largest size and the arrow, no wider,
    // so that the toolbar fits the smallest window.
    combo->setMinimumContentsLength(5);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setIconSize(QSize(0, 0));  // the items have no icons to leave room for
    combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mainToolbar_->addWidget(Labelled(text, *combo, *mainToolbar_));
  }
}

void TMainWindow::createEffectsButton() {
  effectsButton_ = new QPushButton("Effects", mainToolbar_);
  mainToolbar_->addSeparator();
  mainToolbar_->addWidget(effectsButton_);
}

void TMainWindow::createPageControls() {
  pageBox_ = new QSpinBox(mainToolbar_);
  // One page until PackSheet learns the count; the control stays hidden until there is more than
  // one page.
  pageBox_->setRange(1, 1);
  pageBox_->setPrefix("Page ");
  pageControl_ = mainToolbar_->addWidget(pageBox_);
  pageControl_->setVisible(false);
  // Choosing another page repacks, so that the view shows what lies on that page.
  connect(pageBox_, &QSpinBox::valueChanged, this, [this] { RefreshSheet(1); });
  placedLabel_ = new QLabel(this);
  statusBar()->addPermanentWidget(placedLabel_);
}

void TMainWindow::createDiskWatcher() {
  diskLabel_ = new QLabel(this);
  statusBar()->addPermanentWidget(diskLabel_);
  diskWatcher_ = std::make_unique<TDiskWatcher>(document_, nullptr);
  // A change on disk needs no repack: the view is redrawn and the disk label rewritten.
  connect(diskWatcher_.get(), &TDiskWatcher::MarksChanged, this, [this] {
    RefreshSheet(0);
    ShowDiskMarks();
  });
}

void TMainWindow::PackSheet() {
  const TAtlasOptions atlas = document_.ExportSettings().atlas;
  TSheetPages pages;
  // When the atlas packs pictures as they are with a fixed size, the view's own packing is what
  // the export writes. Otherwise the sheet is placed as exported, for the chosen page counted from
  // zero: "Page 2" gives index 1.
  if (atlas.PacksPicturesAsTheyAre() && !atlas.autoSize) {
    // The export writes the sheet as the view packs it.
    texArea_->Pack();
    pages.unplaced = static_cast<int>(std::count_if(Sheet().rectList.begin(), Sheet().rectList.end(),
                                                    [](const RectPtr& entry) { return entry->packed == 0; }));
  } else {
    pages = PlaceAsExported(Sheet(), atlas, pageBox_->value() - 1);
  }
  {
    // QSpinBox clamps its value to a new range, for example page 3 to 2 when the sheet shrinks.
    // Without the blocker, that change would run RefreshSheet(1) and PackSheet again from inside
    // PackSheet.
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setRange(1, pages.pages);
    pageBox_->setSuffix(QString(" of %1").arg(pages.pages));
  }
  pageControl_->setVisible(pages.pages > 1);
  placedLabel_->setText(QString("%1 not placed").arg(pages.unplaced));
  // Entries placed on another page, keyed by entry; the entry rows get a copy of the page map, and
  // the frame rows get the map itself, moved last.
  elsewhere_ = std::move(pages.elsewhere);
  std::unordered_map<const TRect*, int> pageOf;
  for (const auto& [entry, place] : elsewhere_) pageOf[entry] = place.page;
  side_->EntryRows().SetElsewhere(pageOf);
  side_->FrameRows().SetElsewhere(std::move(pageOf));
}

std::string TMainWindow::SelectionStatus(const TRect& entry) const {
  const auto place = elsewhere_.find(&entry);
  // Only an entry placed on another page gets that page and its position in the status text.
  if (place == elsewhere_.end()) return SelectionStatusText(entry);
  return OtherPageStatusText(entry, place->second.page, place->second.x, place->second.y);
}

void TMainWindow::createZoomControls() {
  zoomLabel_ = new QLabel(this);
  statusBar()->addPermanentWidget(zoomLabel_);
  zoomLabel_->hide();
  connect(texArea_, &TTexArea::ZoomChanged, this, &TMainWindow::ShowZoom);
  // Zooming steps around the centre of the panel, so the middle of the view stays in place.
  connect(&Action("ZOOM_IN"), &QAction::triggered, this, [this] { texArea_->StepZoom(1, texArea_->PanelCentre()); });
  connect(&Action("ZOOM_OUT"), &QAction::triggered, this, [this] { texArea_->StepZoom(-1, texArea_->PanelCentre()); });
  connect(&Action("ZOOM_RESET"), &QAction::triggered, this, [this] { texArea_->SetZoom(1.0, texArea_->PanelCentre()); });
  connect(&Action("ZOOM_FIT"), &QAction::triggered, texArea_, &TTexArea::ZoomToFit);
}

void TMainWindow::ShowZoom(double factor) {
  zoomLabel_->setText(QString("Zoom %1 %").arg(qRound(factor * 100)));
  // Example: 1.5 shows "Zoom 150 %"; at exactly 1.0 the label is hidden.
  zoomLabel_->setVisible(factor != 1.0);
}

void TMainWindow::connectCommands() {
  TCommandTable& c = *commands_;
  c.ConnectActions(*actions_);
  // The effect combo's index is turned into a class name before it reaches the command table.
  connect(&effectsWindow_->EffectCombo(), &QComboBox::currentIndexChanged, &c,
          [this, &c](int index) { c.ChooseEffect(effectsWindow_->ClassName(index)); });
  // A typed value is taken when editing ends (Return, or the focus leaves), a listed one when chosen.
  for (auto [combo, take] : {std::pair{widthCombo_, &TCommandTable::WidthChanged},
                             {heightCombo_, &TCommandTable::HeightChanged},
                             {spacingCombo_, &TCommandTable::SpacingChanged}}) {
    // editingFinished carries no text, so the combo's current text is read at that moment;
    // textActivated passes the chosen item's text itself.
    connect(combo->lineEdit(), &QLineEdit::editingFinished, &c, [&c, combo, take] { (c.*take)(combo->currentText()); });
    connect(combo, &QComboBox::textActivated, &c, take);
  }
  connect(effectsButton_, &QPushButton::clicked, &c, &TCommandTable::ToggleEffectsWindow);
  connect(side_->EntryList().selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // Selection changes made by RefreshSheet or SelectRow set selectingRow_, so only the user's
    // own choices reach EntrySelected; action states are updated either way.
    if (!selectingRow_) commands_->EntrySelected();
    ShowActionStates();
  });
  connect(side_->FrameList().selectionModel(), &QItemSelectionModel::selectionChanged, this, &TMainWindow::ShowActionStates);
  connect(&side_->EntryList(), &TEntryListView::RowsDropped, &c, &TCommandTable::DropRows);
  connect(texArea_, &TTexArea::CanvasPressed, &c, &TCommandTable::CanvasPressed);
}

void TMainWindow::RefreshSheet(int repack) {
  if (repack) PackSheet();
  texArea_->View().Update();
  // Set around the refill, because SetEntries and ShowSelectedEntries change the list's selection
  // themselves.
  selectingRow_ = true;
  const TSheet& sheet = Sheet();
  side_->EntryRows().SetEntries(std::vector<RectPtr>(sheet.rectList.begin(), sheet.rectList.end()));
  // The list shows what the sheet calls selected, whatever the change was.
  side_->ShowSelectedEntries();
  selectingRow_ = false;
  // The frame list shows the selected root, or else the root it showed while that is still in the sheet.
  RectPtr root = side_->FrameRows().Entries().empty() ? nullptr : side_->FrameRows().Entries().front();
  for (const auto& entry : sheet.rectList) {
    if (entry->selected && entry->Status() != TRect::ANIMFRAME) root = entry;
  }
  // Only a root with link set has its frames listed; any other root leaves the frame list empty.
  if (root && root->link) {
    FillFrameList(root);
  } else {
    side_->FrameRows().SetEntries({});
  }
  // The first refresh comes while the window is being built, before the panel is.
  if (propertiesPanel_) propertiesPanel_->Refresh();
  ShowActionStates();
}

void TMainWindow::ShowDiskMarks() { diskLabel_->setText(QString::fromStdString(DiskStatusText(Sheet()))); }

void TMainWindow::ShowActionStates() {
  const std::vector<int> rows = side_->EntryList().SelectedRows();
  // The first and last selected entry rows, or -1 for both when none is selected, with the row
  // counts and the selected frame row.
  EnableSelectionActions(*actions_, {rows.empty() ? -1 : rows.front(), rows.empty() ? -1 : rows.back(),
                                     side_->EntryRows().rowCount(), SelectedRow(side_->FrameList()),
                                     side_->FrameRows().rowCount()});
}

void TMainWindow::DocumentChanged(unsigned flags) {
  // The texture is applied first, so the view has the new size before the sheet is repacked.
  if (flags & kTextureChanged) ShowTexture();
  if (flags & (kSheetChanged | kTextureChanged | kExportChanged)) {
    RefreshSheet(1);
    // What was saved is no longer what the document holds.
    if (statusBar()->currentMessage().startsWith("File Saved")) statusBar()->clearMessage();
  }
  // The disk label depends only on the sheet's entries.
  if (flags & kSheetChanged) ShowDiskMarks();
  if (flags & kPathsChanged) ShowTitle();
  if (flags & kHistoryChanged) ShowHistory();
}

void TMainWindow::ShowTexture() {
  const TTextureSettings& texture = document_.Texture();
  TView& view = texArea_->View();
  view.options.SetInt("Spacing", texture.spacing);
  view.atlas.spacing = texture.spacing;
  // Resizing only on a real change keeps a spacing-only change from resizing the view.
  if (texture.width != texArea_->GetTexWidth() || texture.height != texArea_->GetTexHeight()) {
    texArea_->Resize(texture.width, texture.height);
  }
  for (auto [combo, value] : {std::pair{widthCombo_, texture.width}, {heightCombo_, texture.height},
                              {spacingCombo_, texture.spacing}}) {
    const QSignalBlocker quiet(combo);
    combo->setEditText(QString::number(value));
  }
}

void TMainWindow::ShowTitle() {
  const std::string& path = document_.ProjectPath();
  const std::string title = path.empty() ? std::string(kStartTitle) : std::string(kStartTitle) + ": " + path;
  // "[*]" is where Qt shows the modified mark that ShowHistory sets with setWindowModified.
  setWindowTitle(QString::fromStdString(title) + "[*]");
}

void TMainWindow::ShowHistory() {
  setWindowModified(document_.IsModified());
  historyPanel_->Fill();
  for (auto [action, verb, step] : {std::tuple{&Action("EDIT_UNDO"), "&Undo", document_.UndoName()},
                                    {&Action("EDIT_REDO"), "&Redo", document_.RedoName()}}) {
    // Example: an undo step named Rename gives &Undo "Rename"; with no step the text is just &Undo
    // and the action is disabled.
    action->setText(step.empty() ? QString(verb) : QString("%1 \"%2\"").arg(verb, QString::fromStdString(step)));
    action->setEnabled(!step.empty());
  }
}

void TMainWindow::FillFrameList(const RectPtr& root) {
  // The root is row 0 and its frames follow in aList order.
  std::vector<RectPtr> rows{root};
  rows.insert(rows.end(), root->aList.begin(), root->aList.end());
  side_->FrameRows().SetEntries(std::move(rows));
}

void TMainWindow::SetStatusText(const std::string& text) { statusBar()->showMessage(QString::fromStdString(text)); }

int TMainWindow::SelectedRow(const QListView& list) {
  const QModelIndexList rows = list.selectionModel()->selectedRows();
  // The first selected row, or -1 when nothing is selected.
  return rows.isEmpty() ? -1 : rows.first().row();
}

std::string TMainWindow::RowText(const QListView& list, int row) {
  return list.model()->index(row, 0).data(TEntryListModel::kNameRole).toString().toStdString();
}

void TMainWindow::SelectRow(QListView& list, int row) {
  // The flag keeps the selection handler from treating this as the user's choice; action states
  // are updated again once it is cleared.
  selectingRow_ = true;
  const QModelIndex index = list.model()->index(row, 0);
  list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  list.scrollTo(index);
  selectingRow_ = false;
  ShowActionStates();
}



void TMainWindow::RememberPlacement() {
  // A maximised or full-screen window keeps the place it had before.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  // Saved at once, together with the other preferences.
  preferences_.window = TWindowPlacement{pos().x(), pos().y(), width(), height()};
  preferences_.Save();
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  // When the command table does not confirm, the event is ignored and the window stays open.
  if (!commands_->ConfirmClose()) {
    event->ignore();
    return;
  }
  event->accept();
  RememberPlacement();
  effectsWindow_->hide();
  // Quitting ends the event loop even while other top-level windows, such as the effects window,
  // are still open.
  QApplication::quit();
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry URLs are accepted; the drop then keeps the local files among them.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  // A drop with no local file is left unaccepted and opens nothing.
  if (paths.empty()) return;
  event->acceptProposedAction();
  commands_->OpenPaths(paths);
}

}  // namespace tessarin
