#pragma once

#include <QAbstractListModel>
#include <QMimeData>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/icon_strip.h"
#include "sheet/rect.h"

namespace tessarin {

// Rows of entries for a list view: each row shows the entry's name and the icon
// of the strip that the icon rule picks for it. Rows are read from the entries
// when shown, so a rebuild costs one pointer per entry.
class TEntryListModel final : public QAbstractListModel {
 public:
  using IconRule = std::function<int(const TRect&)>;
  // Gives an entry the name typed for it; false when the name was refused.
  using Renamer = std::function<bool(const RectPtr&, const std::string&)>;

  TEntryListModel(const QString& strip, IconRule iconRule, QObject* parent);

  // The role whose data is the entry's name alone, whatever else the row shows.
  static constexpr int kNameRole = Qt::UserRole;

  // Replaces every row; rows of the same entries in the same order are only shown anew.
  void SetEntries(std::vector<RectPtr> entries);
  const std::vector<RectPtr>& Entries() const { return entries_; }
  // The entries placed on a page other than the one shown, with that page
  // (0-based): their rows show the page and the placed icon.
  void SetElsewhere(std::unordered_map<const TRect*, int> pageOf);
  // Makes the names editable in the view, each edit going to renamer.
  void SetRenamer(Renamer renamer) { renamer_ = std::move(renamer); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // Rows may be dragged, and dropped between rows (a view that allows it decides where they go);
  // with a renamer, their names may be edited.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }
  // Dragged rows travel as their row numbers, marked with this process, so that
  // rows dragged from another window of the program are told apart.
  QStringList mimeTypes() const override { return {kRowsFormat}; }
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  // The rows of data dragged out of this model's process, in order; none for other data.
  static std::vector<int> DraggedRows(const QMimeData& data);

  static constexpr const char* kRowsFormat = "application/x-tessarin-entry-rows";

 private:
  TIconStrip strip_;
  std::vector<QIcon> icons_;
  IconRule iconRule_;
  Renamer renamer_;  // none: the names cannot be edited
  std::vector<RectPtr> entries_;
  std::unordered_map<const TRect*, int> elsewhere_;
};

}  // namespace tessarin
