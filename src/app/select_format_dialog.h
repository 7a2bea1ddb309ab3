#pragma once

#include <QDialog>
#include <QListWidget>
#include <string>

namespace tessarin {

// The Select Format dialog: the descriptor formats in the order of their keys.
// Built once and kept.
class TSelectFormatDialog final : public QDialog {
 public:
  explicit TSelectFormatDialog(QWidget* owner);

  // Shows the dialog with the first format selected; the key chosen with Ok, or
  // the empty text when the dialog was cancelled or closed.
  std::string Choose();

  QListWidget& List() { return *list_; }

 private:
  void Accept();

  QListWidget* list_;
  std::string chosen_;
};

}  // namespace tessarin
