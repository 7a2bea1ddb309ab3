#include "app/entry_list_model.h"

#include "sheet/disk_check.h"

namespace tessarin {

TEntryListModel::TEntryListModel(const QString& strip, IconRule iconRule, QObject* parent)
    : QAbstractListModel(parent), strip_(strip), iconRule_(std::move(iconRule)) {
  for (int i = 0; i < strip_.Count(); ++i) icons_.push_back(strip_.Icon(i));
}

void TEntryListModel::SetEntries(std::vector<RectPtr> entries) {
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

}  // namespace tessarin
