#include "app/entry_list_view.h"

#include "app/entry_list_model.h"

#include <QDropEvent>
#include <QMimeData>
#include <algorithm>

namespace tessarin {

TEntryListView::TEntryListView(QWidget& parent) : QListView(&parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  // Rows are told apart from other data by the model's format, not by where the drag began.
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
}

std::vector<int> TEntryListView::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

int TEntryListView::DropRow(const QPoint& point) const {
  const QModelIndex under = indexAt(point);
  if (!under.isValid()) return model()->rowCount();
  const QRect rect = visualRect(under);
  return point.y() < rect.center().y() ? under.row() : under.row() + 1;
}

void TEntryListView::dropEvent(QDropEvent* event) {
  // Only rows dragged out of this list are taken.
  const std::vector<int> rows = TEntryListModel::DraggedRows(*event->mimeData());
  const int count = model()->rowCount();
  if (rows.empty() || rows.back() >= count || rows.front() < 0) {
    event->ignore();
    return;
  }
  // Copy, not Move: the rows were moved already, the view must not remove them afterwards.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  stopAutoScroll();
  setState(NoState);
  viewport()->update();
  emit RowsDropped(rows, DropRow(event->position().toPoint()));
}

}  // namespace tessarin
