/*
 * Builds the left panel. It stacks the entry list, with its toolbar and filter, a bottom bar of
 * moves and sorting, and the Set box with the frame list and its toolbar. Both lists use
 * TEntryListModel, each with its own icon strip and its own way of choosing an entry's icon.
 * resizeEvent divides the height between the entry list and the Set box. SelectedEntries and
 * ShowSelectedEntries carry the selection between the entry list and the entries' selected flags.
 */
#include "app/side_panel.h"

#include <QStyle>
#include <algorithm>

#include <QGroupBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/icon_strip.h"
#include "app/strip_toolbar.h"

namespace tessarin {
namespace {

void SetUpList(QListView* list, TEntryListModel& rows) {
  list->setModel(&rows);
  // Rows are read-only by default; the entry list turns editing back on afterwards.
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setUniformItemSizes(true);
  list->setIconSize(QSize(TIconStrip::kIconSize, TIconStrip::kIconSize));
}

QToolBar* AddStripToolbar(QWidget& parent, const QString& strip, const std::vector<QAction*>& slotActions) {
  auto* toolbar = new QToolBar(&parent);
  FillStripToolbar(*toolbar, strip, slotActions);
  return toolbar;
}

QVBoxLayout* Column(QWidget& widget, int margin) {
  auto* column = new QVBoxLayout(&widget);
  column->setContentsMargins(margin, margin, margin, margin);
  column->setSpacing(2);
  return column;
}

}  // namespace

TSidePanel::TSidePanel(const TActionTable& actions, QWidget& parent) : QWidget(&parent) {
  setFixedWidth(kWidth);
  QVBoxLayout* column = Column(*this, 0);
  column->setSpacing(4);
  column->addWidget(createListPanel(actions), 1);
  column->addWidget(createBottomPanel(actions));
  column->addWidget(createSetPanel(actions));
}

QWidget* TSidePanel::createListPanel(const TActionTable& actions) {
  auto* panel = new QWidget(this);
  QVBoxLayout* column = Column(*panel, 0);
  listSlots_ = actions.Slots({"ADD_IMAGE", "ADD_SPACER", "ADD_FONT", "", "EDIT_DELETE"});
  QToolBar* toolbar = AddStripToolbar(*panel, "listboxToolbar.png", listSlots_);
  // The strip has no folder icon; the style's stands beside Add Image.
  QAction& addFolder = actions.Get("ADD_FOLDER");
  addFolder.setIcon(style()->standardIcon(QStyle::SP_DirIcon));
  // Inserted before Add Spacer, so it sits right after Add Image.
  toolbar->insertAction(&actions.Get("ADD_SPACER"), &addFolder);
  column->addWidget(toolbar);
  // The entry list's icon also depends on the entry's Status; the frame list's icon depends only
  // on packed.
  entryRows_ = new TEntryListModel("treeicons2.png", [](const TRect& e) { return e.Status() + e.packed; }, this);
  entryList_ = new TEntryListView(*panel);
  SetUpList(entryList_, *entryRows_);
  // A name is edited in its row; the model takes it only once given a renamer.
  entryList_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  entryFilter_ = new TEntryFilter(*entryList_, *panel);
  column->addWidget(entryFilter_);
  // A few rows stay in sight however small the window.
  entryList_->setMinimumHeight(64);
  column->addWidget(entryList_, 1);
  return panel;
}

QWidget* TSidePanel::createBottomPanel(const TActionTable& actions) {
  bottomSlots_ = actions.Slots({"MOVE_UP", "MOVE_DOWN", "", "SORT"});
  QToolBar* toolbar = AddStripToolbar(*this, "listboxBottomToolbar.png", bottomSlots_);
  bottomBar_ = toolbar;
  // The sort key sits after the Sort button that uses it.
  sortCombo_ = new QComboBox(toolbar);
  sortCombo_->addItems({"Area", "Longest Side", "Perimeter"});
  sortCombo_->setCurrentIndex(0);
  sortCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  toolbar->addWidget(sortCombo_);
  return toolbar;
}

QWidget* TSidePanel::createSetPanel(const TActionTable& actions) {
  auto* box = new QGroupBox("Set", this);
  box->setFixedHeight(kSetHeight);
  setBox_ = box;
  QVBoxLayout* column = Column(*box, 2);
  frameRows_ = new TEntryListModel("treeicons.png", [](const TRect& e) { return e.packed; }, this);
  frameList_ = new QListView(box);
  // Only one frame at a time can be selected.
  frameList_->setSelectionMode(QAbstractItemView::SingleSelection);
  SetUpList(frameList_, *frameRows_);
  column->addWidget(frameList_, 1);
  frameSlots_ = actions.Slots({"FRAME_UP", "FRAME_DOWN", "", "FRAME_PLAY"});
  column->addWidget(AddStripToolbar(*box, "animListBox.png", frameSlots_));
  return box;
}

void TSidePanel::resizeEvent(QResizeEvent* event) {
  // The Set box keeps its full height while it takes less than its share of the
  // height it has with the entry list; a small window shrinks both lists.
  const int shared = height() - bottomBar_->sizeHint().height();
  // For example, a shared height of 400 gives 400 * 9 / 20 = 180, held within kSetLeast to
  // kSetHeight.
  setBox_->setFixedHeight(std::clamp(shared * 9 / 20, kSetLeast, kSetHeight));
  QWidget::resizeEvent(event);
}

std::vector<RectPtr> TSidePanel::SelectedEntries() const {
  std::vector<RectPtr> entries;
  // Each selected row indexes the model's entries directly.
  for (int row : entryList_->SelectedRows()) entries.push_back(entryRows_->Entries()[static_cast<size_t>(row)]);
  return entries;
}

void TSidePanel::ShowSelectedEntries() {
  entryFilter_->Apply();
  std::vector<int> rows;
  const std::vector<RectPtr>& entries = entryRows_->Entries();
  for (size_t row = 0; row < entries.size(); ++row) {
    if (entries[row]->selected) rows.push_back(static_cast<int>(row));
  }
  // When the list already shows exactly these rows, nothing changes and no selection signal is
  // raised.
  if (rows == entryList_->SelectedRows()) return;
  QItemSelection selection;
  for (int row : rows) selection.select(entryRows_->index(row), entryRows_->index(row));
  QItemSelectionModel& model = *entryList_->selectionModel();
  model.select(selection, QItemSelectionModel::ClearAndSelect);
  // The current index moves to the first selected row only when it lies outside the selection;
  // NoUpdate moves it without changing the selection.
  if (!selection.isEmpty() && !selection.contains(model.currentIndex())) {
    model.setCurrentIndex(selection.indexes().first(), QItemSelectionModel::NoUpdate);
  }
}

}  // namespace tessarin
