/*
 * A modal list of the descriptor formats. Each row shows a format's label and holds its key under
 * Qt::UserRole. Choose clears the result, selects the first row and runs the dialog. Only Ok goes
 * through Accept, which records the selected row's key, so every other way out returns the empty
 * string.
 */
#include "app/select_format_dialog.h"

#include <QVBoxLayout>
#include <algorithm>

#include "app/dialog_buttons.h"
#include "app/window_placement.h"
#include "files/descriptor.h"

namespace tessarin {

TSelectFormatDialog::TSelectFormatDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Select Format");
  list_ = new QListWidget(this);
  for (const auto& format : DescriptorFormats()) {
    auto* item = new QListWidgetItem(QString::fromStdString(format.label), list_);
    item->setData(Qt::UserRole, QString::fromStdString(format.key));
  }
  // Tall enough for every format, wide enough for the longest name.
  const int rows = list_->count();
  // The width is at least 292, or the widest label plus both frames and 8; the height allows the
  // first row's height for every row.
  list_->setMinimumSize(std::max(292, list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 8),
                        list_->sizeHintForRow(0) * rows + 2 * list_->frameWidth() + 4);
  const TDialogButtons buttons = AddDialogButtons(*this);
  auto* column = new QVBoxLayout(this);
  column->addWidget(list_);
  column->addLayout(buttons.row);
  // The dialog takes exactly the layout's size and cannot be resized.
  column->setSizeConstraint(QLayout::SetFixedSize);
  connect(buttons.ok, &QPushButton::clicked, this, &TSelectFormatDialog::Accept);
}

std::string TSelectFormatDialog::Choose() {
  // Cleared on each call, so a cancel after an earlier Ok returns no old key.
  chosen_.clear();
  list_->setCurrentRow(0);
  list_->setFocus();
  PlaceByOwner(*this, TWindowSide::Over);
  exec();
  return chosen_;
}

void TSelectFormatDialog::Accept() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  // With nothing selected, Ok does nothing and the dialog stays open.
  if (selected.isEmpty()) return;
  chosen_ = selected.first()->data(Qt::UserRole).toString().toStdString();
  accept();
}

}  // namespace tessarin
