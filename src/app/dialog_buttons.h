#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace tessarin {

// The "Ok" and "Cancel" buttons of a dialog, at the right end of one row; Ok is
// the default button. The caller puts row into the dialog's layout.
struct TDialogButtons {
  QPushButton* ok;
  QPushButton* cancel;
  QHBoxLayout* row;
};

TDialogButtons AddDialogButtons(QWidget& dialog);

}  // namespace tessarin
