/*
 * Builds the Add Rect dialog, whose Ok button runs Accept instead of closing the dialog directly.
 * Accept checks the fields and, on bad input, shows a notice and leaves the dialog open; only
 * valid input creates a spacer in the sheet and closes it. Run empties the fields, shows the
 * dialog modally and returns whatever Accept created.
 */
#include "app/add_rect_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/dialog_buttons.h"
#include "app/key_filter.h"
#include "app/window_placement.h"
#include "platform/image_io.h"
#include "support/number_text.h"

namespace tessarin {
namespace {

// Tests ASCII letters only, whatever the locale.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

TAddRectDialog::TAddRectDialog(TSheet& sheet, Notices& notices, Requesters& requesters, QWidget* owner)
    : QDialog(owner), sheet_(sheet), notices_(notices) {
  setWindowTitle("Add Rect");
  name_ = new QLineEdit(this);
  width_ = new QLineEdit(this);
  height_ = new QLineEdit(this);
  swatch_ = new TColorPanel(*this, QRect(0, 0, 24, 24), requesters, {145, 145, 85});
  swatch_->setFixedSize(24, 24);
  new TKeyFilter(TKeyRule::Name, *name_);
  new TKeyFilter(TKeyRule::Number, *width_);
  new TKeyFilter(TKeyRule::Number, *height_);

  // Width and height share a row, as a size does.
  auto* size = new QHBoxLayout;
  size->addWidget(width_);
  size->addWidget(new QLabel("Height", this));
  size->addWidget(height_);
  auto* form = new QFormLayout;
  form->addRow("Name", name_);
  form->addRow("Width", size);
  form->addRow("Color", swatch_);
  const TDialogButtons buttons = AddDialogButtons(*this);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addSpacing(8);
  column->addLayout(buttons.row);
  column->setSizeConstraint(QLayout::SetFixedSize);
  // Ok goes through Accept; the dialog closes only when Accept calls accept() after every check
  // passes.
  connect(buttons.ok, &QPushButton::clicked, this, &TAddRectDialog::Accept);
}

RectPtr TAddRectDialog::Run() {
  // Resetting first means a cancel returns null instead of the previous spacer.
  added_.reset();
  name_->clear();
  width_->clear();
  height_->clear();
  name_->setFocus();
  PlaceByOwner(*this, TWindowSide::Over);
  exec();
  return added_;
}

void TAddRectDialog::Accept() {
  const std::string name = name_->text().toStdString();
  const int w = ReadLeadingInteger(width_->text().toStdString());
  const int h = ReadLeadingInteger(height_->text().toStdString());
  // Checking w <= 0 and h <= 0 also rejects zero and negative sizes.
  if (name.empty() || w <= 0 || h <= 0) {
    notices_.Notice("Fields must be entered.", false);
    return;
  }
  if (!IsLetter(name[0])) {
    notices_.Notice("Name must start with a letter.", false);
    return;
  }
  // A project file cannot hold a larger spacer, so a sheet with one could not be opened again.
  if (w > kMaxImageSide || h > kMaxImageSide) {
    notices_.Notice("Width and height can be at most " + std::to_string(kMaxImageSide) + ".", false);
    return;
  }
  added_ = sheet_.Create(name, w, h, -10, -10);
  const auto& colour = swatch_->GetColor();
  // The swatch's first three components become the spacer's colour.
  added_->DoColor(colour[0], colour[1], colour[2]);
  accept();
}

}  // namespace tessarin
