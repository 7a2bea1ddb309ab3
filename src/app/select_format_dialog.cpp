#include "app/select_format_dialog.h"

#include <QPushButton>

#include "files/descriptor.h"

namespace tessarin {

TSelectFormatDialog::TSelectFormatDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Select Format");
  setFixedSize(308, 172);
  move(330, 208);
  list_ = new QListWidget(this);
  list_->setGeometry(8, 8, 292, 120);
  for (const auto& format : DescriptorFormats()) {
    auto* item = new QListWidgetItem(QString::fromStdString(format.label), list_);
    item->setData(Qt::UserRole, QString::fromStdString(format.key));
  }
  auto* ok = new QPushButton("Ok", this);
  ok->setGeometry(144, 136, 70, 24);
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setGeometry(226, 136, 70, 24);
  connect(ok, &QPushButton::clicked, this, &TSelectFormatDialog::Accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string TSelectFormatDialog::Choose() {
  chosen_.clear();
  list_->setCurrentRow(0);
  list_->setFocus();
  exec();
  return chosen_;
}

void TSelectFormatDialog::Accept() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return;
  chosen_ = selected.first()->data(Qt::UserRole).toString().toStdString();
  accept();
}

}  // namespace tessarin
