/*
 * Builds the Split Image dialog once: a scrolled preview canvas that paints the entry's picture
 * with a grid of the chosen cells, a Frame Size box holding two editable size combos, and the
 * dialog buttons. Run loads an entry, resets both combos to the stock sizes with 32 shown, sizes
 * the window to the picture and blocks in exec. While a dialog is open, editing a combo repaints
 * the preview when its number is positive. Accept stores the cell size only when both numbers are
 * at least 1, and Run returns a value only if Accept stored one during that opening.
 */
#include "app/split_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QLabel>
#include <QScreen>

#include "app/dialog_buttons.h"
#include "app/paint_canvas.h"
#include "app/painter_surface.h"
#include "app/window_placement.h"
#include "sheet/split_image.h"
#include "support/number_text.h"

namespace tessarin {
namespace {

// The sizes offered in both combos; Run puts them back on every opening.
const QStringList kSizes = {"8", "16", "24", "32", "48", "64"};
// What the dialog needs beside and below the picture: the Frame Size box and the buttons.
const QSize kControlsRoom(150, 70);

// Adds a caption and an editable combo under it; the group's layout must already be a QVBoxLayout,
// and with NoInsert the typed text is read but never becomes a new item.
QComboBox* AddSizeBox(const QString& label, QGroupBox& group) {
  auto* column = static_cast<QVBoxLayout*>(group.layout());
  column->addWidget(new QLabel(label, &group));
  auto* box = new QComboBox(&group);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  column->addWidget(box);
  return box;
}

}  // namespace

TSplitDialog::TSplitDialog(Notices& notices, QWidget& owner)
    : QDialog(&owner), notices_(notices), owner_(owner) {
  setWindowTitle("Split Image");
  preview_ = new QScrollArea(this);
  preview_->setFrameShape(QFrame::Panel);
  preview_->setFrameShadow(QFrame::Sunken);
  preview_->setBackgroundRole(QPalette::Dark);
  // The picture with the grid of the present cell sizes.
  canvas_ = new TPaintCanvas(nullptr, [this](QPainter& painter, const QRect& area) {
    // Nothing is painted before Run sets an entry with a picture, or after Run returns.
    if (!entry_ || !entry_->img) return;
    TPainterSurface surface(painter, area);
    DrawSplitPreview(surface, *entry_->img, Number(*width_), Number(*height_));
  });
  preview_->setWidget(canvas_);

  auto* group = new QGroupBox("Frame Size", this);
  // The layout is parented to the group here so that AddSizeBox can reach it through
  // group->layout().
  new QVBoxLayout(group);
  width_ = AddSizeBox("Width", *group);
  height_ = AddSizeBox("Height", *group);
  static_cast<QVBoxLayout*>(group->layout())->addStretch(1);

  const TDialogButtons buttons = AddDialogButtons(*this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(preview_, 0, 0);
  grid->addWidget(group, 0, 1);
  grid->addLayout(buttons.row, 1, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(0, 1);

  connect(buttons.ok, &QPushButton::clicked, this, &TSplitDialog::Accept);
  connect(width_, &QComboBox::editTextChanged, this, [this] { SizeChanged(*width_); });
  connect(height_, &QComboBox::editTextChanged, this, [this] { SizeChanged(*height_); });
}

int TSplitDialog::Number(const QComboBox& box) { return ReadLeadingInteger(box.currentText().toStdString()); }

void TSplitDialog::SizeChanged(const QComboBox& box) {
  // Only a positive number asks for a repaint; other text leaves the preview as it was last drawn.
  if (Number(box) > 0) canvas_->update();
}

void TSplitDialog::Resize(const QSize& picture) {
  // The window takes the picture's size plus the controls' room, as far as the screen allows.
  QSize wanted = (picture + kControlsRoom).expandedTo(minimumSizeHint()).expandedTo(QSize(400, 180));
  // Capped by the owner's screen, so a large picture scrolls in the preview; with no screen the
  // size stands uncapped.
  if (const QScreen* screen = owner_.screen()) wanted = wanted.boundedTo(screen->availableSize());
  resize(wanted);
  // The canvas takes the picture's exact size so that the scroll area can scroll it.
  canvas_->resize(picture);
}

std::optional<QSize> TSplitDialog::Run(const RectPtr& entry) {
  entry_ = entry;
  // Cleared first, so that closing without Ok returns nothing.
  cells_.reset();
  for (QComboBox* box : {width_, height_}) {
    // Blocked so that refilling each box does not repaint once per change; a single update follows
    // below.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(kSizes);
    box->setEditText("32");
  }
  // Without a picture the canvas gets an empty size.
  Resize(entry && entry->img ? QSize(entry->w, entry->h) : QSize());
  canvas_->update();
  PlaceByOwner(*this, TWindowSide::Over);
  exec();
  // Dropped once the dialog closes, so the preview stops painting the entry and the dialog no
  // longer holds it.
  entry_.reset();
  return cells_;
}

void TSplitDialog::Accept() {
  const int cellWidth = Number(*width_), cellHeight = Number(*height_);
  // A zero or unreadable size keeps the dialog open and raises a notice.
  if (cellWidth < 1 || cellHeight < 1) {
    notices_.Notice("Error with cell sizes.", false);
    return;
  }
  cells_ = QSize(cellWidth, cellHeight);
  accept();
}

}  // namespace tessarin
