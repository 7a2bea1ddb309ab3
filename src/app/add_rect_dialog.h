#pragma once

#include <QDialog>
#include <QFrame>
#include <QLineEdit>

#include "platform/notices.h"
#include "platform/requesters.h"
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
  QFrame& Swatch() { return *swatch_; }
  RequestedColor Color() const { return color_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Accept();
  void ChooseColor();
  void ShowColor();

  TSheet& sheet_;
  Notices& notices_;
  Requesters& requesters_;
  QLineEdit* name_;
  QLineEdit* width_;
  QLineEdit* height_;
  QFrame* swatch_;
  RequestedColor color_{145, 145, 85};
  RectPtr added_;
};

}  // namespace tessarin
