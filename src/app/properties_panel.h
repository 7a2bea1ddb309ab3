#pragma once

#include <QCheckBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <array>

#include "document/document.h"

namespace tessarin {

// The selected entry's properties beside the entry list: its name, pivot and
// nine-slice borders, each edit one step of the document, and a preview of its
// picture with the box that trimming keeps. Empty and greyed unless exactly one
// entry is selected.
class TPropertiesPanel final : public QDockWidget {
 public:
  // The largest side the trim preview is shown at.
  static constexpr int kPreviewSide = 120;

  TPropertiesPanel(TDocument& document, QWidget& parent);

  // Shows the one selected entry as the document has it now.
  void Refresh();

  QLineEdit& NameField() { return *name_; }
  QCheckBox& PivotBox() { return *pivotBox_; }
  QDoubleSpinBox& PivotX() { return *pivotX_; }
  QDoubleSpinBox& PivotY() { return *pivotY_; }
  QCheckBox& BordersBox() { return *bordersBox_; }
  // Left, top, right, bottom.
  QSpinBox& Border(int side) { return *borders_[static_cast<size_t>(side)]; }
  QLabel& TrimPreview() { return *preview_; }
  QLabel& TrimText() { return *trimText_; }

 private:
  QWidget* createNameRow();
  QWidget* createPivotRow();
  QWidget* createBordersRow();
  QWidget* createTrimPreview();
  void ShowEntry();
  void ShowNothing();
  void ShowPreview();
  // The edits, each one step on the entry shown.
  void Rename();
  void TakePivot();
  void TakeBorders();

  TDocument& document_;
  RectPtr entry_;  // the entry shown; null when none
  QLineEdit* name_ = nullptr;
  QCheckBox* pivotBox_ = nullptr;
  QDoubleSpinBox* pivotX_ = nullptr;
  QDoubleSpinBox* pivotY_ = nullptr;
  QCheckBox* bordersBox_ = nullptr;
  std::array<QSpinBox*, 4> borders_{};
  QLabel* preview_ = nullptr;
  QLabel* trimText_ = nullptr;
};

}  // namespace tessarin
