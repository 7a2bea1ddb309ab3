/*
 * Runs the dialog that lays out a chosen font as glyph cells. The settings row edits the layout's
 * font size and cell size, a fixed-size canvas shows the preview, and Ok hands the layout to the
 * sheet. Every edit writes straight into layout_ and then asks the canvas to repaint. The paint
 * callback redraws the preview image from layout_, so update() is how a change reaches the screen.
 * Values are put into the fields from layout_ under signal blockers, so that showing a value never
 * comes back as an edit.
 */
#include "app/font_layout_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_buttons.h"
#include "app/key_filter.h"
#include "app/paint_canvas.h"
#include "app/painter_surface.h"
#include "app/window_placement.h"
#include "support/number_text.h"

namespace tessarin {
namespace {

// The base of the window title; SelectFont adds a dash and the chosen font's file name after it.
constexpr const char* kTitle = "ZURiziDaruzu";
// A field for a whole number, as wide as a few digits, after its label in row.
QLineEdit* AddNumberField(const QString& label, QHBoxLayout& row, QWidget& parent) {
  row.addSpacing(12);
  row.addWidget(new QLabel(label, &parent));
  auto* field = new QLineEdit(&parent);
  // Five digits in the field's own font, plus 12 pixels of room for the frame.
  field->setFixedWidth(field->fontMetrics().horizontalAdvance("00000") + 12);
  new TKeyFilter(TKeyRule::Number, *field);
  row.addWidget(field);
  return field;
}

}  // namespace

TFontLayoutDialog::TFontLayoutDialog(TSheet& sheet, Notices& notices, const TOptions& viewOptions,
                                     FontChooser chooseFont, QWidget& owner)
    : QDialog(&owner), sheet_(sheet), notices_(notices), viewOptions_(viewOptions), chooseFont_(std::move(chooseFont)) {
  setWindowTitle(kTitle);
  auto* select = new QPushButton("Select Font", this);
  size_ = new QComboBox(this);
  size_->setEditable(true);
  size_->setInsertPolicy(QComboBox::NoInsert);
  size_->addItems({"8", "10", "12", "16", "20", "24", "32", "48", "64"});
  new TKeyFilter(TKeyRule::Number, *size_->lineEdit());
  auto* settings = new QHBoxLayout;
  settings->addWidget(select);
  settings->addSpacing(12);
  settings->addWidget(new QLabel("Size", this));
  settings->addWidget(size_);
  cellWidth_ = AddNumberField("Cell Width", *settings, *this);
  cellHeight_ = AddNumberField("Cell Height", *settings, *this);
  settings->addStretch(1);

  // Each paint rebuilds the preview from layout_ without fitting the cells, then copies it onto
  // the canvas; CellChanged and the other handlers only need to call update().
  canvas_ = new TPaintCanvas(this, [this](QPainter& painter, const QRect&) {
    Preview(false);
    painter.drawImage(0, 0, preview_);
  });
  canvas_->setFixedSize(TFontLayout::kPreviewSize, TFontLayout::kPreviewSize);
  status_ = new QLabel(this);
  // A long status must not widen the dialog: the preview sets its width.
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  const TDialogButtons buttons = AddDialogButtons(*this);
  buttons.row->insertWidget(0, status_, 1);

  auto* column = new QVBoxLayout(this);
  column->addLayout(settings);
  column->addWidget(canvas_);
  column->addLayout(buttons.row);
  column->setSizeConstraint(QLayout::SetFixedSize);
  connect(select, &QPushButton::clicked, this, &TFontLayoutDialog::SelectFont);
  connect(buttons.ok, &QPushButton::clicked, this, &TFontLayoutDialog::Accept);
  connect(size_, &QComboBox::editTextChanged, this, &TFontLayoutDialog::SizeChanged);
  connect(cellWidth_, &QLineEdit::textChanged, this, &TFontLayoutDialog::CellChanged);
  connect(cellHeight_, &QLineEdit::textChanged, this, &TFontLayoutDialog::CellChanged);
}

RectPtr TFontLayoutDialog::Run() {
  // Cleared first, so that Cancel or the close button returns null rather than the entries from an
  // earlier opening.
  added_.reset();
  {
    const QSignalBlocker quiet(size_);
    size_->setEditText(QString::number(layout_.fontSize));
  }
  ShowCellSize();
  canvas_->update();
  PlaceByOwner(*this, TWindowSide::Over);
  exec();
  return added_;
}

void TFontLayoutDialog::ShowCellSize() {
  // Without the blockers, setting the width would run CellChanged while the height field still
  // shows its old text. Example: layout 16 x 24 with the fields showing 8 x 8; writing 16 would
  // read 16 x 8 and put the layout's height back to 8.
  const QSignalBlocker quietWidth(cellWidth_), quietHeight(cellHeight_);
  cellWidth_->setText(QString::number(layout_.cellWidth));
  cellHeight_->setText(QString::number(layout_.cellHeight));
}

void TFontLayoutDialog::Preview(bool autoSize) {
  if (preview_.isNull()) {
    preview_ = QImage(TFontLayout::kPreviewSize, TFontLayout::kPreviewSize, QImage::Format_ARGB32_Premultiplied);
  }
  QPainter painter(&preview_);
  TPainterSurface surface(painter, preview_.rect());
  // The paint callback passes false, so only a size change or a newly selected font can fit the
  // cells, and only with the view option on.
  const bool fit = autoSize && viewOptions_.GetBool("Auto Font Cell Size") != 0;
  const std::string status = layout_.PreviewFontCells(surface, fit);
  // Without a font the status line keeps its last text.
  if (!layout_.layoutFont) return;
  status_->setText(QString::fromStdString(status));
  if (fit) ShowCellSize();
}

void TFontLayoutDialog::SizeChanged() {
  // Each keystroke arrives here. Typing 24 into an empty box gives 2 and then 24; each is set on
  // the layout and previewed.
  const int size = ReadLeadingInteger(size_->currentText().toStdString());
  if (size == layout_.fontSize) return;
  layout_.SetFontSize(size);
  if (!layout_.layoutFont) {
    canvas_->update();
    return;
  }
  Preview(true);
  canvas_->update();
}

void TFontLayoutDialog::CellChanged() {
  const int width = ReadLeadingInteger(cellWidth_->text().toStdString());
  const int height = ReadLeadingInteger(cellHeight_->text().toStdString());
  if (width == layout_.cellWidth && height == layout_.cellHeight) return;
  layout_.cellWidth = width;
  layout_.cellHeight = height;
  canvas_->update();
}

void TFontLayoutDialog::SelectFont() {
  // A cancelled chooser gives null, which keeps the font chosen before.
  if (FontPtr font = chooseFont_()) layout_.layoutFont = font;
  if (!layout_.layoutFont) return;
  Preview(true);
  layout_.fontSize = layout_.layoutFont->size;
  setWindowTitle(QString(kTitle) + " - " + QString::fromStdString(layout_.layoutFont->fname));
  {
    const QSignalBlocker quiet(size_);
    size_->setEditText(QString::number(layout_.fontSize));
  }
  canvas_->update();
}

void TFontLayoutDialog::Accept() {
  // Without a font there is nothing to lay out: the dialog closes and adds nothing.
  // Cells beyond the largest side would cost gigabytes for 95 pictures.
  const auto outside = [](int side) { return side < 1 || side > TFontLayout::kMaxCellSide; };
  // Example: a cell width of 0 shows the notice and returns before accept(), so the dialog stays
  // open with the values to correct.
  if (layout_.layoutFont && (outside(layout_.cellWidth) || outside(layout_.cellHeight))) {
    notices_.Notice("Error with cell sizes.", false);
    return;
  }
  added_ = layout_.LayOutGlyphs(sheet_);
  accept();
}

}  // namespace tessarin
