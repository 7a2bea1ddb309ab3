/*
 * Keeps the rows of a list view shown or hidden to match the field's text. Every edit reapplies
 * the match over all rows of the view's model, then removes from the selection any selected row
 * that the match has just hidden. Apply can also be called on its own after the model's rows
 * change, since it reads each row's display text afresh.
 */
#include "app/entry_filter.h"

#include <QItemSelection>

namespace tessarin {

TEntryFilter::TEntryFilter(QListView& list, QWidget& parent) : QLineEdit(&parent), list_(list) {
  setPlaceholderText("Filter");
  setClearButtonEnabled(true);
  connect(this, &QLineEdit::textChanged, this, &TEntryFilter::Typed);
}

void TEntryFilter::Apply() {
  const QString wanted = text();
  const QAbstractItemModel& rows = *list_.model();
  for (int row = 0; row < rows.rowCount(); ++row) {
    // Without a filter no row's text needs reading, which keeps a long list quick to refresh.
    if (wanted.isEmpty()) {
      if (list_.isRowHidden(row)) list_.setRowHidden(row, false);
      continue;
    }
    const QString shown = rows.index(row, 0).data(Qt::DisplayRole).toString();
    list_.setRowHidden(row, !shown.contains(wanted, Qt::CaseInsensitive));
  }
}

void TEntryFilter::Typed() {
  Apply();
  // The hidden rows are gathered first and deselected in one call, so the selection model changes
  // once.
  QItemSelection hidden;
  for (const QModelIndex& index : list_.selectionModel()->selectedRows()) {
    if (list_.isRowHidden(index.row())) hidden.select(index, index);
  }
  if (!hidden.isEmpty()) list_.selectionModel()->select(hidden, QItemSelectionModel::Deselect);
}

}  // namespace tessarin
