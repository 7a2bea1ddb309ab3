#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessarin {

// The "Ok" and "Cancel" buttons of a dialog, at the right end of one row; Ok is
// the default button and Cancel rejects the dialog. The caller puts row into the
// dialog's layout and connects Ok.
struct TDialogButtons {
  QPushButton* ok;
  QPushButton* cancel;
  QHBoxLayout* row;
};

TDialogButtons AddDialogButtons(QDialog& dialog);

// Lays the dialog out as its content above the Ok/Cancel row, at the size the
// content needs; Ok accepts the dialog.
void LayOutWithButtons(QDialog& dialog, QLayout* content);

}  // namespace tessarin
