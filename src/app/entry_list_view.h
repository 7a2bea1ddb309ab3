#pragma once

#include <QListView>
#include <vector>

namespace tessarin {

// The entry list: several rows can be selected (Shift and Ctrl with clicks and
// arrows), and the selected rows can be dragged to another place in the list.
// A drop moves nothing itself; it tells where the rows should go.
class TEntryListView final : public QListView {
  Q_OBJECT

 public:
  explicit TEntryListView(QWidget& parent);

  // The selected rows, in row order.
  std::vector<int> SelectedRows() const;

 Q_SIGNALS:
  // Rows dragged out of this list were dropped so as to stand before row beforeRow (the row count: at the end).
  void RowsDropped(const std::vector<int>& rows, int beforeRow);

 protected:
  void dropEvent(QDropEvent* event) override;

 private:
  // The row before which a drop at point (in the viewport) puts rows: the row
  // under it when in its upper half, else the next one.
  int DropRow(const QPoint& point) const;
};

}  // namespace tessarin
