/*
 * Presents a vector of shared entry pointers as list rows, reading each entry's name, disk mark
 * and page only when the view asks. SetEntries and SetElsewhere replace the two inputs; a model
 * reset happens only when the pointers differ, otherwise all rows are announced as changed. Drags
 * carry row numbers after the process id, which DraggedRows checks and sorts before a view acts on
 * them.
 */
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

void TEntryListModel::SetElsewhere(std::unordered_map<const TRect*, int> pageOf) {
  elsewhere_ = std::move(pageOf);
  if (!entries_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

int TEntryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant TEntryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(entries_.size())) return {};
  const TRect& entry = *entries_[static_cast<size_t>(index.row())];
  const auto elsewhere = elsewhere_.find(&entry);
  const bool onOtherPage = elsewhere != elsewhere_.end();
  if (role == kNameRole || role == Qt::EditRole) return QString::fromStdString(entry.name);
  if (role == Qt::DisplayRole) {
    // Pages are kept 0-based and shown 1-based: an entry on page 2 reads "name (page 3)".
    const std::string page = onOtherPage ? " (page " + std::to_string(elsewhere->second + 1) + ")" : "";
    return QString::fromStdString(entry.name + DiskMark(entry) + page);
  }
  if (role == Qt::DecorationRole) {
    // The strips keep each placed icon right after the same kind's unplaced one.
    const int icon = iconRule_(entry) + (onOtherPage && !entry.packed ? 1 : 0);
    if (icon >= 0 && icon < static_cast<int>(icons_.size())) return icons_[static_cast<size_t>(icon)];
  }
  return {};
}

bool TEntryListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!renamer_ || role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()) return false;
  return renamer_(entries_[static_cast<size_t>(index.row())], value.toString().toStdString());
}

QMimeData* TEntryListModel::mimeData(const QModelIndexList& indexes) const {
  // The fields are separated by spaces: the process id, then each dragged row, as in "4120 3 7"
  // for rows 3 and 7.
  QStringList fields{QString::number(QCoreApplication::applicationPid())};
  for (const QModelIndex& index : indexes) fields << QString::number(index.row());
  auto* data = new QMimeData;
  data->setData(kRowsFormat, fields.join(' ').toUtf8());
  return data;
}

std::vector<int> TEntryListModel::DraggedRows(const QMimeData& data) {
  const QStringList fields = QString::fromUtf8(data.data(kRowsFormat)).split(' ', Qt::SkipEmptyParts);
  // A different first field means the drag came from another process, whose row numbers mean
  // nothing here.
  if (fields.isEmpty() || fields.front() != QString::number(QCoreApplication::applicationPid())) return {};
  std::vector<int> rows;
  for (qsizetype i = 1; i < fields.size(); ++i) rows.push_back(fields[i].toInt());
  std::sort(rows.begin(), rows.end());
  return rows;
}

Qt::ItemFlags TEntryListModel::flags(const QModelIndex& index) const {
  // The invalid index stands for the space around the rows, where drops land.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  const Qt::ItemFlags editable = renamer_ ? Qt::ItemIsEditable : Qt::NoItemFlags;
  return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled | editable;
}

}  // namespace tessarin
