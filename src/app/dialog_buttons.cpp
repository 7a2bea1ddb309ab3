/*
 * Builds the Ok/Cancel row for dialogs and, for plain dialogs, the whole layout around their
 * content.
 */
#include "app/dialog_buttons.h"

namespace tessarin {

TDialogButtons AddDialogButtons(QDialog& dialog) {
  // The row layout has no parent until a caller adds it to the dialog's layout.
  TDialogButtons buttons{new QPushButton("Ok", &dialog), new QPushButton("Cancel", &dialog), new QHBoxLayout};
  buttons.ok->setDefault(true);
  buttons.row->addStretch(1);
  buttons.row->addWidget(buttons.ok);
  buttons.row->addWidget(buttons.cancel);
  QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return buttons;
}

void LayOutWithButtons(QDialog& dialog, QLayout* content) {
  const TDialogButtons buttons = AddDialogButtons(dialog);
  auto* column = new QVBoxLayout(&dialog);
  column->addLayout(content);
  column->addLayout(buttons.row);
  // With a fixed size the dialog takes its layout's size hint and cannot be resized.
  column->setSizeConstraint(QLayout::SetFixedSize);
  QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
}

}  // namespace tessarin
