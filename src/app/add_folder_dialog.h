#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>

#include "platform/input_paths.h"

namespace tessarin {

// Asks how Add Folder reads the folder chosen: its sub-folders too or not, and
// entries named after the file or after its path in the folder. Built on first
// use and kept.
class TAddFolderDialog final : public QDialog {
 public:
  explicit TAddFolderDialog(QWidget* owner);

  // Shows the choices in scan; with Ok, writes the user's into it and returns true.
  bool Choose(TInputScan& scan);

  QCheckBox& RecursiveBox() { return *recursive_; }
  QComboBox& NamingBox() { return *naming_; }

 private:
  QCheckBox* recursive_;
  QComboBox* naming_;
};

}  // namespace tessarin
