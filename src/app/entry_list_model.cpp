#include "app/entry_list_model.h"

#include <QCoreApplication>
#include <algorithm>

#include "sheet/disk_check.h"

namespace tessarin {

TEntryListModel::TEntryListModel(const QString& strip, IconRule iconRule, QObject* parent)
    : QAbstractListModel(parent), strip_(strip), iconRule_(std::move(iconRule)) {
  for (int i = 0; i < strip_.Count(); ++i) icons_.push_back(strip_.Icon(i));
}

void TEntryListModel::SetEntries(std::vector<RectPtr> entries) {
  // The same rows keep the view's selection, current row and scroll place; only what they show may differ.
  if (entries == entries_) {
    if (!entries_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
    return;
  }
  beginResetModel();
  entries_ = std::move(entries);
  endResetModel();
}

int TEntryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant TEntryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(entries_.size())) return {};
  const TRect& entry = *entries_[static_cast<size_t>(index.row())];
  if (role == Qt::DisplayRole) return QString::fromStdString(entry.name + DiskMark(entry));
  if (role == Qt::DecorationRole) {
    const int icon = iconRule_(entry);
    if (icon >= 0 && icon < static_cast<int>(icons_.size())) return icons_[static_cast<size_t>(icon)];
  }
  return {};
}

QMimeData* TEntryListModel::mimeData(const QModelIndexList& indexes) const {
  QStringList fields{QString::number(QCoreApplication::applicationPid())};
  for (const QModelIndex& index : indexes) fields << QString::number(index.row());
  auto* data = new QMimeData;
  data->setData(kRowsFormat, fields.join(' ').toUtf8());
  return data;
}

std::vector<int> TEntryListModel::DraggedRows(const QMimeData& data) {
  const QStringList fields = QString::fromUtf8(data.data(kRowsFormat)).split(' ', Qt::SkipEmptyParts);
  if (fields.isEmpty() || fields.front() != QString::number(QCoreApplication::applicationPid())) return {};
  std::vector<int> rows;
  for (qsizetype i = 1; i < fields.size(); ++i) rows.push_back(fields[i].toInt());
  std::sort(rows.begin(), rows.end());
  return rows;
}

Qt::ItemFlags TEntryListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

}  // namespace tessarin
