#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUrl>
#include <random>

#include "app/action_states.h"
#include "app/action_table.h"
#include "app/anchored_layout.h"
#include "app/command_table.h"
#include "app/effects_window.h"
#include "app/entry_list_model.h"
#include "app/placed_widgets.h"
#include "app/icon_strip.h"
#include "app/strip_toolbar.h"
#include "app/tex_area.h"
#include "app/tex_canvas.h"
#include "files/project_file.h"

namespace tessarin {
namespace {

constexpr int kSidebarWidth = 228;

QWidget* AddPanel(QWidget& parent) {
  auto* panel = new QWidget(&parent);
  panel->show();
  return panel;
}

QListView* AddListView(TEntryListModel& rows, QWidget& parent) {
  auto* list = new QListView(&parent);
  list->setModel(&rows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setUniformItemSizes(true);
  list->setIconSize(QSize(TIconStrip::kIconSize, TIconStrip::kIconSize));
  return list;
}

}  // namespace

TMainWindow::TMainWindow(Notices& notices, Requesters& requesters, std::optional<TDesktopSize> desktop)
    : sheetNotices_(notices),
      document_(sheetNotices_, {}, std::random_device{}()),
      notices_(notices),
      requesters_(requesters) {
  commands_ = std::make_unique<TCommandTable>(*this);
  const TWindowPlacement place = MainWindowPlacement(desktop);
  move(place.x, place.y);
  resize(place.width, place.height);
  setMinimumSize(500, 480);
  client_ = new QWidget(this);
  setCentralWidget(client_);
  clientLayout_ = new TAnchoredLayout(*client_);
  statusBar();

  createActions();
  createMenus();
  createEditMenu();
  createEffectsWindow();
  createTexArea();
  createMainToolbar();
  createListPanel();
  createBottomPanel();
  createSetPanel();
  createEffectsButton();
  createZoomControls();
  connectCommands();
  document_.AddObserver(*this);
  ShowTitle();
  ShowHistory();
  ShowActionStates();
  setAcceptDrops(true);
  // Keys such as F4 belong to the menu commands, not to a combo that happens to have the focus.
  entryList_->setFocus();
}

TMainWindow::~TMainWindow() { document_.RemoveObserver(*this); }

QSize TMainWindow::ClientSize() {
  layout()->activate();
  return client_->size();
}

void TMainWindow::createActions() { actions_ = std::make_unique<TActionTable>(*this); }

void TMainWindow::createMenus() {
  menu_ = std::make_unique<TAppMenu>();
  TAppMenu& m = *menu_;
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
  menuBar()->insertMenu(menu_->GetMenu("MENU_IMAGE")->menuAction(), edit);
  edit->addAction(&Action("EDIT_UNDO"));
  edit->addAction(&Action("EDIT_REDO"));
  edit->addSeparator();
  edit->addAction(&Action("EDIT_DELETE"));
  connect(&Action("EDIT_UNDO"), &QAction::triggered, this, [this] { document_.Undo(); });
  connect(&Action("EDIT_REDO"), &QAction::triggered, this, [this] { document_.Redo(); });
}

void TMainWindow::createEffectsWindow() {
  effectsWindow_ = new TEffectsWindow(*this);
  effectsWindow_->hide();
}

void TMainWindow::createTexArea() {
  const QSize client = ClientSize();
  texArea_ = new TTexArea(Sheet(), 0, 0, client.width() - 230, client.height(), *client_, *clientLayout_, *statusBar());
  // A click on the canvas takes the focus from a combo, so that the editing keys act on the document.
  texArea_->View().canvas->setFocusPolicy(Qt::ClickFocus);
  document_.Reset({texArea_->GetTexWidth(), texArea_->GetTexHeight(), texArea_->View().options.GetInt("Spacing")});
}

QComboBox* TMainWindow::AddSizeCombo(QWidget& panel, const QRect& rect, const QStringList& items, int value) {
  auto* combo = new QComboBox(&panel);
  combo->setEditable(true);
  combo->addItems(items);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // What is typed is taken as typed: "10" must not become 1024.
  combo->setCompleter(nullptr);
  combo->setEditText(QString::number(value));
  combo->setGeometry(rect);
  return combo;
}

void TMainWindow::createMainToolbar() {
  mainToolbar_ = addToolBar("Main");
  mainSlots_ = SlotActions({"MENU_NEW", "MENU_OPENPROJECT", "MENU_SAVEPROJECT", "", "MENU_EXPORT", "", "BACKGROUND"});
  FillStripToolbar(*mainToolbar_, "mainToolbar.png", mainSlots_);
  // The size controls sit in a panel of their own just after the buttons.
  mainToolbar_->setMinimumHeight(30);
  sizePanel_ = new QWidget(mainToolbar_);
  auto* toolbarLayout = new TAnchoredLayout(*mainToolbar_);
  toolbarLayout->Place(*sizePanel_, QRect(142, 0, ClientSize().width(), mainToolbar_->minimumHeight()),
                       kAnchorLeft | kAnchorTop | kAnchorBottom);
  createSizeControls(*sizePanel_);
}

void TMainWindow::createSizeControls(QWidget& sizePanel) {
  // Width, height and spacing, each a right-aligned label and an editable combo,
  // side by side; labels are as wide as this system's font needs.
  const QStringList sizes = {"16", "24", "32", "64", "128", "256", "512", "1024"};
  int x = 0;
  auto addLabelled = [&](const QString& label, int comboWidth, const QStringList& items, int value) {
    const int labelWidth = sizePanel.fontMetrics().horizontalAdvance(label) + 6;
    AddLabel(label, QRect(x, 3, labelWidth, 24), sizePanel, Qt::AlignRight | Qt::AlignVCenter);
    QComboBox* combo = AddSizeCombo(sizePanel, QRect(x + labelWidth + 2, 3, comboWidth, 24), items, value);
    x += labelWidth + 2 + comboWidth + 8;
    return combo;
  };
  widthCombo_ = addLabelled("Width", 66, sizes, texArea_->GetTexWidth());
  heightCombo_ = addLabelled("Height", 66, sizes, texArea_->GetTexHeight());
  spacingCombo_ = addLabelled("Spacing", 50, {"0", "1", "2", "3", "4"}, texArea_->View().options.GetInt("Spacing"));
  effectsX_ = x + 8;
}

void TMainWindow::createListPanel() {
  const QSize client = ClientSize();
  QWidget* listPanel = AddPanel(*client_);
  listPanelHeight_ = client.height() / 2;
  clientLayout_->Place(*listPanel, QRect(client.width() - kSidebarWidth, 2, kSidebarWidth, listPanelHeight_),
                       kAnchorRight | kAnchorTop | kAnchorBottom);
  auto* panelLayout = new TAnchoredLayout(*listPanel);
  auto* toolbar = new QToolBar(listPanel);
  listSlots_ = SlotActions({"ADD_IMAGE", "ADD_SPACER", "ADD_FONT", "", "EDIT_DELETE"});
  FillStripToolbar(*toolbar, "listboxToolbar.png", listSlots_);
  const int toolbarHeight = toolbar->sizeHint().height();
  panelLayout->Place(*toolbar, QRect(0, 0, kSidebarWidth, toolbarHeight), kAnchorLeft | kAnchorTop);
  entryRows_ = new TEntryListModel("treeicons2.png", [](const TRect& e) { return e.Status() + e.packed; }, this);
  entryList_ = AddListView(*entryRows_, *listPanel);
  // The list ends 2 pixels above the panel's bottom, so that its last rows are never cut off.
  panelLayout->Place(*entryList_, QRect(0, toolbarHeight + 2, kSidebarWidth - 2, listPanelHeight_ - toolbarHeight - 4),
                     kAnchorLeft | kAnchorTop | kAnchorBottom);
}

void TMainWindow::createBottomPanel() {
  const QSize client = ClientSize();
  bottomPanel_ = AddPanel(*client_);
  const int y = mainToolbar_->height() + listPanelHeight_ + 2;
  clientLayout_->Place(*bottomPanel_, QRect(client.width() - kSidebarWidth, y, 226, 26), kAnchorRight | kAnchorBottom);
  auto* toolbar = new QToolBar(bottomPanel_);
  bottomSlots_ = SlotActions({"MOVE_UP", "MOVE_DOWN", "", "SORT"});
  FillStripToolbar(*toolbar, "listboxBottomToolbar.png", bottomSlots_);
  toolbar->setGeometry(0, 0, 226, 26);
  sortCombo_ = new QComboBox(toolbar);
  sortCombo_->addItems({"Area", "Longest Side", "Perimeter"});
  sortCombo_->setCurrentIndex(0);
  sortCombo_->setGeometry(82, 1, 96, 24);
}

void TMainWindow::createSetPanel() {
  const QSize client = ClientSize();
  auto* setPanel = new QGroupBox("Set", client_);
  setPanel->show();
  const QRect bottom = bottomPanel_->geometry();
  clientLayout_->Place(*setPanel, QRect(client.width() - kSidebarWidth, bottom.y() + bottom.height() + 4, 226, 200),
                       kAnchorRight | kAnchorBottom);
  // Children of a group box are placed in its client area, below the title.
  const QRect inside = setPanel->contentsRect();
  frameRows_ = new TEntryListModel("treeicons.png", [](const TRect& e) { return e.packed; }, this);
  frameList_ = AddListView(*frameRows_, *setPanel);
  const int holderY = inside.bottom() + 1 - 26;
  frameList_->setGeometry(inside.x(), inside.y() + 2, inside.width() - 2, holderY - inside.y() - 4);
  QWidget* holder = AddPanel(*setPanel);
  holder->setGeometry(inside.x(), holderY, 226 - 16, 26);
  auto* toolbar = new QToolBar(holder);
  frameSlots_ = SlotActions({"FRAME_UP", "FRAME_DOWN", "", "FRAME_PLAY"});
  FillStripToolbar(*toolbar, "animListBox.png", frameSlots_);
  toolbar->setGeometry(0, 0, holder->width(), 26);
}

void TMainWindow::createEffectsButton() {
  effectsButton_ = new QPushButton("Effects", sizePanel_);
  effectsButton_->setGeometry(effectsX_, 2, 64, 26);
}

void TMainWindow::createZoomControls() {
  zoomLabel_ = new QLabel(this);
  statusBar()->addPermanentWidget(zoomLabel_);
  zoomLabel_->hide();
  connect(texArea_, &TTexArea::ZoomChanged, this, &TMainWindow::ShowZoom);
  connect(&Action("ZOOM_IN"), &QAction::triggered, this, [this] { texArea_->StepZoom(1, texArea_->PanelCentre()); });
  connect(&Action("ZOOM_OUT"), &QAction::triggered, this, [this] { texArea_->StepZoom(-1, texArea_->PanelCentre()); });
  connect(&Action("ZOOM_RESET"), &QAction::triggered, this, [this] { texArea_->SetZoom(1.0, texArea_->PanelCentre()); });
}

void TMainWindow::ShowZoom(double factor) {
  zoomLabel_->setText(QString("Zoom %1 %").arg(qRound(factor * 100)));
  zoomLabel_->setVisible(factor != 1.0);
}

void TMainWindow::connectCommands() {
  TCommandTable& c = *commands_;
  c.ConnectActions(*actions_);
  connect(&effectsWindow_->EffectCombo(), &QComboBox::currentTextChanged, &c, &TCommandTable::ChooseEffect);
  // A typed value is taken when editing ends (Return, or the focus leaves), a listed one when chosen.
  for (auto [combo, take] : {std::pair{widthCombo_, &TCommandTable::WidthChanged},
                             {heightCombo_, &TCommandTable::HeightChanged},
                             {spacingCombo_, &TCommandTable::SpacingChanged}}) {
    connect(combo->lineEdit(), &QLineEdit::editingFinished, &c, [&c, combo, take] { (c.*take)(combo->currentText()); });
    connect(combo, &QComboBox::textActivated, &c, take);
  }
  connect(effectsButton_, &QPushButton::clicked, &c, &TCommandTable::ToggleEffectsWindow);
  connect(entryList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!selectingRow_) commands_->EntrySelected();
    ShowActionStates();
  });
  connect(frameList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TMainWindow::ShowActionStates);
  connect(texArea_, &TTexArea::CanvasPressed, &c, &TCommandTable::CanvasPressed);
}

void TMainWindow::RefreshSheet(int repack) {
  if (repack) texArea_->Pack();
  texArea_->View().Update();
  selectingRow_ = true;
  const TSheet& sheet = Sheet();
  entryRows_->SetEntries(std::vector<RectPtr>(sheet.rectList.begin(), sheet.rectList.end()));
  selectingRow_ = false;
  // The frame list shows the selected root, or else the root it showed while that is still in the sheet.
  RectPtr root = frameRows_->Entries().empty() ? nullptr : frameRows_->Entries().front();
  for (const auto& entry : sheet.rectList) {
    if (entry->selected && entry->Status() != TRect::ANIMFRAME) root = entry;
  }
  if (root && root->link) {
    FillFrameList(root);
  } else {
    frameRows_->SetEntries({});
  }
  ShowActionStates();
}

void TMainWindow::ShowActionStates() {
  EnableSelectionActions(*actions_, {SelectedRow(*entryList_), entryRows_->rowCount(), SelectedRow(*frameList_),
                                     frameRows_->rowCount()});
}

void TMainWindow::DocumentChanged(unsigned flags) {
  if (flags & kTextureChanged) ShowTexture();
  if (flags & (kSheetChanged | kTextureChanged)) RefreshSheet(1);
  if (flags & kPathsChanged) ShowTitle();
  if (flags & kHistoryChanged) ShowHistory();
}

void TMainWindow::ShowTexture() {
  const TTextureSettings& texture = document_.Texture();
  TView& view = texArea_->View();
  view.options.SetInt("Spacing", texture.spacing);
  view.atlas.spacing = texture.spacing;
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
  setWindowTitle(QString::fromStdString(path.empty() ? kStartTitle : ProjectWindowTitle(path)) + "[*]");
}

void TMainWindow::ShowHistory() {
  setWindowModified(document_.IsModified());
  for (auto [action, verb, step] : {std::tuple{&Action("EDIT_UNDO"), "&Undo", document_.UndoName()},
                                    {&Action("EDIT_REDO"), "&Redo", document_.RedoName()}}) {
    action->setText(step.empty() ? QString(verb) : QString("%1 \"%2\"").arg(verb, QString::fromStdString(step)));
    action->setEnabled(!step.empty());
  }
}

void TMainWindow::FillFrameList(const RectPtr& root) {
  std::vector<RectPtr> rows{root};
  rows.insert(rows.end(), root->aList.begin(), root->aList.end());
  frameRows_->SetEntries(std::move(rows));
}

void TMainWindow::SetStatusText(const std::string& text) { statusBar()->showMessage(QString::fromStdString(text)); }

int TMainWindow::SelectedRow(const QListView& list) {
  const QModelIndexList rows = list.selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

std::string TMainWindow::RowText(const QListView& list, int row) {
  return list.model()->index(row, 0).data(Qt::DisplayRole).toString().toStdString();
}

void TMainWindow::SelectRow(QListView& list, int row) {
  selectingRow_ = true;
  const QModelIndex index = list.model()->index(row, 0);
  list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  list.scrollTo(index);
  selectingRow_ = false;
  ShowActionStates();
}

std::vector<QAction*> TMainWindow::SlotActions(std::initializer_list<const char*> ids) {
  std::vector<QAction*> slotActions;
  for (const std::string id : ids) slotActions.push_back(id.empty() ? nullptr : &Action(id));
  return slotActions;
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  if (!commands_->ConfirmClose()) {
    event->ignore();
    return;
  }
  event->accept();
  effectsWindow_->hide();
  QApplication::quit();
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  if (paths.empty()) return;
  event->acceptProposedAction();
  commands_->OpenPaths(paths);
}

}  // namespace tessarin
