/*
 * Builds the Add Folder dialog's two controls. Choose copies a TInputScan into them, runs the
 * dialog modally and copies the choices back only on Ok, so Cancel leaves the scan unchanged.
 */
#include "app/add_folder_dialog.h"

#include <QFormLayout>

#include "app/dialog_buttons.h"
#include "app/window_placement.h"

namespace tessarin {

TAddFolderDialog::TAddFolderDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Add Folder");
  recursive_ = new QCheckBox("Add the pictures of its sub-folders too", this);
  naming_ = new QComboBox(this);
  // In the order of EntryNaming.
  naming_->addItems({"After the file (walk-0)", "After the path in the folder (snowball/walk-0)"});
  auto* form = new QFormLayout;
  form->addRow("Sub-folders", recursive_);
  form->addRow("Names", naming_);
  LayOutWithButtons(*this, form);
}

bool TAddFolderDialog::Choose(TInputScan& scan) {
  recursive_->setChecked(scan.recursive);
  // The combo index is the EntryNaming value cast to int, and it is cast back below, so the item
  // order must match the enum's.
  naming_->setCurrentIndex(static_cast<int>(scan.naming));
  PlaceByOwner(*this, TWindowSide::Over);
  if (exec() != QDialog::Accepted) return false;
  scan.recursive = recursive_->isChecked();
  scan.naming = static_cast<EntryNaming>(naming_->currentIndex());
  return true;
}

}  // namespace tessarin
