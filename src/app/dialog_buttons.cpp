#include "app/dialog_buttons.h"

namespace tessarin {

TDialogButtons AddDialogButtons(QWidget& dialog) {
  TDialogButtons buttons{new QPushButton("Ok", &dialog), new QPushButton("Cancel", &dialog), new QHBoxLayout};
  buttons.ok->setDefault(true);
  buttons.row->addStretch(1);
  buttons.row->addWidget(buttons.ok);
  buttons.row->addWidget(buttons.cancel);
  return buttons;
}

}  // namespace tessarin
