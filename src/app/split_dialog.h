#pragma once

#include <QComboBox>
#include <QDialog>
#include <QScrollArea>

#include <optional>

#include "platform/notices.h"
#include "sheet/rect.h"

namespace tessarin {

// The Split Image dialog: a preview of the picture with the grid of cells, and
// the cell width and height. Built once and kept; the sizes start at 32 on every
// opening. A picture larger than the screen scrolls in the preview.
class TSplitDialog final : public QDialog {
 public:
  TSplitDialog(Notices& notices, QWidget& owner);

  // Shows the dialog for the entry's picture until Ok takes the cell sizes
  // (both at least 1) or the user cancels (nothing).
  std::optional<QSize> Run(const RectPtr& entry);

  QComboBox& WidthBox() { return *width_; }
  QComboBox& HeightBox() { return *height_; }
  QWidget& Preview() { return *canvas_; }
  // A box's number: its text read as a whole number, 0 when it is none.
  static int Number(const QComboBox& box);

 private:
  void Accept();
  void SizeChanged(const QComboBox& box);
  void Resize(const QSize& picture);

  Notices& notices_;
  QWidget& owner_;
  QScrollArea* preview_;
  QWidget* canvas_;
  QComboBox* width_;
  QComboBox* height_;
  RectPtr entry_;
  std::optional<QSize> cells_;
};

}  // namespace tessarin
