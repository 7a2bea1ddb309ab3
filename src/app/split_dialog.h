#pragma once

#include <QComboBox>
#include <QDialog>
#include <QScrollArea>

#include "platform/notices.h"
#include "sheet/sheet.h"

namespace tessarin {

// The Split Image dialog: a preview of the picture with the grid of cells, and
// the cell width and height. Built once and kept; the sizes start at 32 on every
// opening. A picture larger than the screen scrolls in the preview.
class TSplitDialog final : public QDialog {
 public:
  TSplitDialog(TSheet& sheet, Notices& notices, QWidget& owner);

  // Shows the dialog for the entry's picture until Ok splits it or the user
  // cancels; the root of the new cells, or null (cancelled, or no whole cell).
  RectPtr Run(const RectPtr& entry);

  QComboBox& WidthBox() { return *width_; }
  QComboBox& HeightBox() { return *height_; }
  QWidget& Preview() { return *canvas_; }
  // A box's number: its text read as a whole number, 0 when it is none.
  static int Number(const QComboBox& box);

 private:
  void Accept();
  void SizeChanged(const QComboBox& box);
  void Resize(const QSize& picture);

  TSheet& sheet_;
  Notices& notices_;
  QWidget& owner_;
  QScrollArea* preview_;
  QWidget* canvas_;
  QComboBox* width_;
  QComboBox* height_;
  RectPtr entry_;
  RectPtr root_;
};

}  // namespace tessarin
