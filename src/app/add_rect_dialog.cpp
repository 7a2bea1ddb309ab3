#include "app/add_rect_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "app/key_filter.h"
#include "app/placed_widgets.h"
#include "platform/image_io.h"
#include "support/number_text.h"

namespace tessarin {
namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

TAddRectDialog::TAddRectDialog(TSheet& sheet, Notices& notices, Requesters& requesters, QWidget* owner)
    : QDialog(owner), sheet_(sheet), notices_(notices) {
  setWindowTitle("Add Rect");
  setFixedSize(308, 172);
  move(330, 208);
  AddLabel("Name", QRect(0, 16, 44, 24), *this, kRight);
  name_ = AddField(QRect(48, 16, 176, 24), *this);
  AddLabel("Width", QRect(0, 48, 44, 24), *this, kRight);
  // The width field leaves room for "Height" as this system's font writes it.
  width_ = AddField(QRect(48, 48, 54, 24), *this);
  AddLabel("Height", QRect(104, 48, 52, 24), *this, kRight);
  height_ = AddField(QRect(160, 48, 65, 24), *this);
  AddLabel("Color", QRect(0, 80, 44, 24), *this, kRight);
  swatch_ = new TColorPanel(*this, QRect(48, 80, 24, 24), requesters, {145, 145, 85});
  new TKeyFilter(TKeyRule::Name, *name_);
  new TKeyFilter(TKeyRule::Number, *width_);
  new TKeyFilter(TKeyRule::Number, *height_);

  auto* ok = new QPushButton("Ok", this);
  ok->setGeometry(144, 136, 70, 24);
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setGeometry(226, 136, 70, 24);
  connect(ok, &QPushButton::clicked, this, &TAddRectDialog::Accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

RectPtr TAddRectDialog::Run() {
  added_.reset();
  name_->clear();
  width_->clear();
  height_->clear();
  name_->setFocus();
  exec();
  return added_;
}

void TAddRectDialog::Accept() {
  const std::string name = name_->text().toStdString();
  const int w = ReadLeadingInteger(width_->text().toStdString());
  const int h = ReadLeadingInteger(height_->text().toStdString());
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
  added_->DoColor(colour[0], colour[1], colour[2]);
  accept();
}

}  // namespace tessarin
