/*
 * Builds the Replace, Add and Cancel question and maps the button clicked to an OpenChoice.
 */
#include "app/open_choice_box.h"

#include <QPushButton>

namespace tessarin {

TOpenChoiceBox::TOpenChoiceBox(const std::string& path, QWidget* owner)
    : QMessageBox(QMessageBox::Question, QStringLiteral("Tessarin"),
                  QString::fromStdString("The sheet has entries. Replace it with the project " + path +
                                         ", or add the project's entries to it?"),
                  QMessageBox::Cancel, owner) {
  replace_ = addButton("&Replace", QMessageBox::AcceptRole);
  add_ = addButton("&Add", QMessageBox::AcceptRole);
  // Replace is the default, so Enter replaces the sheet.
  setDefaultButton(static_cast<QPushButton*>(replace_));
}

OpenChoice TOpenChoiceBox::Ask() {
  exec();
  if (clickedButton() == replace_) return OpenChoice::Replace;
  if (clickedButton() == add_) return OpenChoice::Add;
  // Cancel, or any close that clicked neither button, gives Cancel.
  return OpenChoice::Cancel;
}

}  // namespace tessarin
