#include "app/split_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/anchored_layout.h"
#include "app/paint_canvas.h"
#include "app/painter_surface.h"
#include "sheet/split_image.h"
#include "support/number_text.h"

namespace tessarin {
namespace {

constexpr int kWidth = 368;  // the dialog's width when its controls are laid out
constexpr int kHeight = 172;
const QStringList kSizes = {"8", "16", "24", "32", "48", "64"};

QComboBox* AddSizeBox(QWidget& group, int y) {
  auto* box = new QComboBox(&group);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setGeometry(4, y, 60, 22);
  return box;
}

}  // namespace

TSplitDialog::TSplitDialog(Notices& notices, QWidget& owner)
    : QDialog(&owner), notices_(notices), owner_(owner) {
  setWindowTitle("Split Image");
  resize(kWidth, kHeight);
  auto* layout = new TAnchoredLayout(*this);
  preview_ = new QScrollArea(this);
  preview_->setFrameShape(QFrame::Panel);
  preview_->setFrameShadow(QFrame::Sunken);
  preview_->setBackgroundRole(QPalette::Dark);
  // The picture with the grid of the present cell sizes.
  canvas_ = new TPaintCanvas(nullptr, [this](QPainter& painter, const QRect& area) {
    if (!entry_ || !entry_->img) return;
    TPainterSurface surface(painter, area);
    DrawSplitPreview(surface, *entry_->img, Number(*width_), Number(*height_));
  });
  preview_->setWidget(canvas_);
  layout->Place(*preview_, QRect(0, 0, kWidth - 120, 122), kAnchorAll);

  auto* cancel = new QPushButton("Cancel", this);
  layout->Place(*cancel, QRect(kWidth - 82, 136, 70, 24), kAnchorRight | kAnchorBottom);
  auto* ok = new QPushButton("Ok", this);
  ok->setDefault(true);
  layout->Place(*ok, QRect(kWidth - 164, 136, 70, 24), kAnchorRight | kAnchorBottom);
  auto* group = new QGroupBox("Frame Size", this);
  layout->Place(*group, QRect(kWidth - 110, 2, 100, 122), kAnchorRight | kAnchorTop);
  (new QLabel("Width", group))->setGeometry(4, 18, 90, 16);
  width_ = AddSizeBox(*group, 36);
  (new QLabel("Height", group))->setGeometry(4, 64, 90, 16);
  height_ = AddSizeBox(*group, 82);

  connect(ok, &QPushButton::clicked, this, &TSplitDialog::Accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(width_, &QComboBox::editTextChanged, this, [this] { SizeChanged(*width_); });
  connect(height_, &QComboBox::editTextChanged, this, [this] { SizeChanged(*height_); });
}

int TSplitDialog::Number(const QComboBox& box) { return ReadLeadingInteger(box.currentText().toStdString()); }

void TSplitDialog::SizeChanged(const QComboBox& box) {
  if (Number(box) > 0) canvas_->update();
}

void TSplitDialog::Resize(const QSize& picture) {
  // The window takes the picture's size plus the controls' room, as far as the screen allows.
  QSize wanted(std::max(picture.width(), 400), std::max(picture.height() + 80, kHeight));
  if (const QScreen* screen = owner_.screen()) wanted = wanted.boundedTo(screen->availableSize());
  resize(wanted);
  canvas_->resize(picture);
}

std::optional<QSize> TSplitDialog::Run(const RectPtr& entry) {
  entry_ = entry;
  cells_.reset();
  for (QComboBox* box : {width_, height_}) {
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(kSizes);
    box->setEditText("32");
  }
  move(owner_.pos() + QPoint(10, 30));
  Resize(entry && entry->img ? QSize(entry->w, entry->h) : QSize());
  canvas_->update();
  exec();
  entry_.reset();
  return cells_;
}

void TSplitDialog::Accept() {
  const int cellWidth = Number(*width_), cellHeight = Number(*height_);
  if (cellWidth < 1 || cellHeight < 1) {
    notices_.Notice("Error with cell sizes.", false);
    return;
  }
  cells_ = QSize(cellWidth, cellHeight);
  accept();
}

}  // namespace tessarin
