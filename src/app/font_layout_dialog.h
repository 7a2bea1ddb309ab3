#pragma once

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "fonts/font_layout.h"
#include "platform/notices.h"
#include "support/options.h"

namespace tessarin {

// The font layout dialog of Add Font: the font, its size and the cell size, with
// a preview of every character in its cell; Ok adds the glyph cells as one set.
// Built once; the font, size and cell size are kept from one opening to the next.
class TFontLayoutDialog final : public QDialog {
 public:
  // Asks the font chooser for a font; none when it was cancelled.
  using FontChooser = std::function<FontPtr()>;

  TFontLayoutDialog(TSheet& sheet, Notices& notices, const TOptions& viewOptions, FontChooser chooseFont,
                    QWidget& owner);

  // Shows the dialog until Ok, Cancel or the close button; the root of the glyph
  // cells added, or null.
  RectPtr Run();
  // What "Select Font" does.
  void SelectFont();

  TFontLayout& Layout() { return layout_; }
  QComboBox& SizeBox() { return *size_; }
  QLineEdit& CellWidthField() { return *cellWidth_; }
  QLineEdit& CellHeightField() { return *cellHeight_; }
  QWidget& Canvas() { return *canvas_; }
  QString StatusText() const { return status_->text(); }

 private:
  // Draws the preview; with autoSize the cell size is first fitted to the font,
  // when the "Auto Font Cell Size" setting is on.
  void Preview(bool autoSize);
  void SizeChanged();
  void CellChanged();
  void ShowCellSize();
  void Accept();

  TSheet& sheet_;
  Notices& notices_;
  const TOptions& viewOptions_;
  FontChooser chooseFont_;
  TFontLayout layout_;
  QComboBox* size_;
  QLineEdit* cellWidth_;
  QLineEdit* cellHeight_;
  QWidget* canvas_;
  QLabel* status_;
  QImage preview_;
  RectPtr added_;
};

}  // namespace tessarin
