#pragma once

#include <QDialog>
#include <QLineEdit>

#include "app/color_panel.h"

#include "platform/notices.h"
#include "sheet/sheet.h"

namespace tessarin {

// The Add Rect dialog: a name, a width, a height and a colour for a new spacer.
// Built once and kept; its colour is kept from one opening to the next.
class TAddRectDialog final : public QDialog {
 public:
  TAddRectDialog(TSheet& sheet, Notices& notices, Requesters& requesters, QWidget* owner);

  // Shows the dialog with empty fields until Ok adds a spacer or the user
  // cancels; the spacer added, or null.
  RectPtr Run();

  QLineEdit& NameField() { return *name_; }
  QLineEdit& WidthField() { return *width_; }
  QLineEdit& HeightField() { return *height_; }
  TColorPanel& Swatch() { return *swatch_; }

 private:
  void Accept();

  TSheet& sheet_;
  Notices& notices_;
  QLineEdit* name_;
  QLineEdit* width_;
  QLineEdit* height_;
  TColorPanel* swatch_;  // keeps the colour from one opening to the next
  RectPtr added_;
};

}  // namespace tessarin
