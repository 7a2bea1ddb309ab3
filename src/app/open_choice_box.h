#pragma once

#include <QMessageBox>
#include <string>

#include "platform/requesters.h"

namespace tessarin {

// The question asked when a project is opened over a sheet that has entries:
// Replace (the sheet becomes the project), Add (its entries join the sheet) or Cancel.
class TOpenChoiceBox final : public QMessageBox {
  Q_OBJECT

 public:
  TOpenChoiceBox(const std::string& path, QWidget* owner);

  QAbstractButton& ReplaceButton() { return *replace_; }
  QAbstractButton& AddButton() { return *add_; }
  // Shows the question until it is answered; closing it cancels.
  OpenChoice Ask();

 private:
  QAbstractButton* replace_ = nullptr;
  QAbstractButton* add_ = nullptr;
};

}  // namespace tessarin
