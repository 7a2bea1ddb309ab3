/*
 * A font picking dialog that scans the folders for font files up front, then loads them one per
 * timer tick into families_ while the progress bar fills. The family list is painted by hand, one
 * kRowHeight row per family starting at the slider's value, and a click picks a family by the same
 * arithmetic. Picking a family refills the typefaces; picking a typeface or size reloads font_ at
 * the field's size, which the preview draws and Run returns. A new folder clears everything and
 * starts again.
 */
#include "app/font_chooser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_buttons.h"
#include "app/paint_canvas.h"
#include "app/painter_surface.h"
#include "app/window_placement.h"
#include "support/number_text.h"

namespace tessarin {
namespace {

const QStringList kSizes = {"6", "8", "9", "10", "12", "15", "18", "24", "28", "32", "48", "64", "78"};
constexpr int kStartSize = 6;  // the position of "18"
constexpr const char* kSample = "The quick brown fox jumps over the lazy dog.";
const QColor kFrameColour(130, 135, 144);


// Passes the colour's red, green and blue to the surface, dropping alpha.
void SetColour(DrawSurface& surface, const QColor& colour) { surface.SetColor(colour.red(), colour.green(), colour.blue()); }

}  // namespace

TFontChooser::TFontChooser(const std::vector<std::string>& folders, Notices& notices, Requesters& requesters,
                           QWidget* owner)
    : QDialog(owner), notices_(notices), requesters_(requesters) {
  setWindowTitle("Font Chooser");
  pathField_ = new QLineEdit(this);
  pathField_->setEnabled(false);
  auto* pathButton = new QPushButton("...", this);
  pathButton->setFixedWidth(pathButton->fontMetrics().horizontalAdvance("...") + 16);
  auto* path = new QHBoxLayout;
  path->addWidget(new QLabel("Path", this));
  path->addWidget(pathField_, 1);
  path->addWidget(pathButton);

  familyField_ = new QLineEdit(this);
  familyField_->setReadOnly(true);
  auto* familyPanel = new QWidget(this);
  // The panel's background in the frame colour shows as a 1-pixel border around list and slider,
  // left by the row's margins of 1.
  familyPanel->setAutoFillBackground(true);
  QPalette panelColour = familyPanel->palette();
  panelColour.setColor(QPalette::Window, kFrameColour);
  familyPanel->setPalette(panelColour);
  familyList_ = new TPaintCanvas(familyPanel, [this](QPainter& painter, const QRect&) { PaintFamilies(painter); });
  // The list shows as many whole rows as its height holds; the slider scrolls the rest.
  familyList_->setFixedWidth(294);
  familyList_->setMinimumHeight(220);
  familyList_->installEventFilter(this);
  slider_ = new QScrollBar(Qt::Vertical, familyPanel);
  auto* familyRow = new QHBoxLayout(familyPanel);
  familyRow->setContentsMargins(1, 1, 1, 1);
  familyRow->setSpacing(0);
  familyRow->addWidget(familyList_);
  familyRow->addWidget(slider_);

  typefaces_ = new QListWidget(this);
  typefaces_->setFixedSize(144, 96);
  sizeField_ = new QLineEdit(this);
  sizeField_->setFixedWidth(144);
  sizes_ = new QListWidget(this);
  sizes_->setFixedWidth(144);
  preview_ = new TPaintCanvas(this, [this](QPainter& painter, const QRect&) { PaintPreview(painter); });
  preview_->setFixedHeight(90);
  progress_ = new QProgressBar(this);
  progress_->setFixedSize(100, 10);
  progress_->setRange(0, 1000);
  progress_->setTextVisible(false);
  const TDialogButtons buttons = AddDialogButtons(*this);
  buttons.row->insertWidget(0, progress_, 0, Qt::AlignBottom);

  // The family on the left; typeface and size on the right; the preview under both.
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Font family", this), 0, 0);
  grid->addWidget(familyField_, 1, 0);
  grid->addWidget(familyPanel, 2, 0, 4, 1);
  grid->addWidget(new QLabel("Typeface", this), 0, 1);
  grid->addWidget(typefaces_, 1, 1, 2, 1);
  grid->addWidget(new QLabel("Size", this), 3, 1);
  grid->addWidget(sizeField_, 4, 1);
  grid->addWidget(sizes_, 5, 1);
  grid->setVerticalSpacing(2);
  auto* column = new QVBoxLayout(this);
  column->addLayout(path);
  column->addLayout(grid);
  column->addWidget(new QLabel("Preview", this));
  column->addWidget(preview_);
  column->addLayout(buttons.row);
  column->setSizeConstraint(QLayout::SetFixedSize);

  connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(pathButton, &QPushButton::clicked, this, &TFontChooser::PickFolder);
  // Scrolling only repaints; each paint reads the top row from the slider.
  connect(slider_, &QScrollBar::valueChanged, familyList_, qOverload<>(&QWidget::update));
  connect(typefaces_, &QListWidget::currentRowChanged, this, [this] { SelectFont(); });
  // A size from the list is copied into the field first, since SelectFont reads the size from the
  // field.
  connect(sizes_, &QListWidget::currentRowChanged, this, [this] {
    if (sizes_->currentItem()) sizeField_->setText(sizes_->currentItem()->text());
    SelectFont();
  });
  connect(&timer_, &QTimer::timeout, this, &TFontChooser::Tick);
  SetUp(folders);
}

FontPtr TFontChooser::Run() {
  PlaceByOwner(*this, TWindowSide::Over);
  const bool chosen = exec() == QDialog::Accepted;
  // Loading may still be under way when the dialog closes; stopping the timer ends it.
  timer_.stop();
  return chosen ? font_ : nullptr;
}

void TFontChooser::SetUp(const std::vector<std::string>& folders) {
  {
    // Signals are blocked so that filling the sizes does not call SelectFont before any family
    // exists.
    const QSignalBlocker quiet(sizes_);
    sizes_->addItems(kSizes);
    sizes_->setCurrentRow(kStartSize);
  }
  sizeField_->setText(sizes_->currentItem()->text());
  QStringList shown;
  for (const auto& folder : folders) {
    shown << QString::fromStdString(folder);
    // Files are listed for every folder here, before the dialog shows; only the loading is spread
    // over the ticks.
    for (const auto& file : ListFontFiles(folder)) files_.push_back(file);
  }
  pathField_->setText(shown.join("; "));
  total_ = static_cast<int>(files_.size());
  processed_ = 0;
  UpdateSlider();
  // At 80 ticks per second the interval is 1000/80 = 12 ms, by integer division.
  timer_.start(1000 / kTicksPerSecond);
  familyList_->update();
  familyField_->setText(QString::fromStdString(families_.NameAt(selected_)));
  FillTypeface();
  SelectFont();
}

void TFontChooser::Clear() {
  timer_.stop();
  files_.clear();
  families_.Clear();
  const QSignalBlocker quiet(sizes_);
  sizes_->clear();
}

void TFontChooser::PickFolder() {
  const std::string folder = requesters_.RequestDir("Select a Folder", "");
  // Cancelling the requester keeps the fonts listed.
  if (folder.empty()) return;
  Clear();
  SetUp({folder});
}

bool TFontChooser::LoadNext() {
  if (files_.empty()) return false;
  const std::string path = files_.front();
  files_.pop_front();
  ++processed_;
  // Progress is counted in thousandths: 3 of 8 files gives 3*1000/8 = 375; with no files counted,
  // the bar shows full.
  progress_->setValue(total_ > 0 ? processed_ * 1000 / total_ : 1000);
  if (FontPtr font = TMIFont::Load(path, kDisplaySize, TMIFont::SMOOTH)) {
    families_.Add(font);
    UpdateSlider();
    // The first screenful of families shows, with a first selection, while the rest still loads.
    if (families_.Count() == familyList_->height() / kRowHeight) {
      familyList_->update();
      FillTypeface();
      SelectFont();
    }
  }
  return true;
}

void TFontChooser::Tick() {
  LoadNext();
  // Once the queue is empty, the timer stops and the bar hides; a final repaint shows every
  // family.
  if (!files_.empty()) return;
  timer_.stop();
  progress_->hide();
  familyList_->update();
}

void TFontChooser::UpdateSlider() {
  const int rows = familyList_->height() / kRowHeight;
  // The maximum leaves a full page in view: 30 families with 11 visible rows give a range of 0 to
  // 19.
  slider_->setRange(0, std::max(0, families_.Count() - rows));
  slider_->setPageStep(rows);
}

void TFontChooser::SelectFamily(int position) {
  selected_ = position;
  familyField_->setText(QString::fromStdString(families_.NameAt(position)));
  FillTypeface();
  familyList_->update();
  SelectFont();
}

bool TFontChooser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == familyList_ && event->type() == QEvent::MouseButtonPress) {
    // The row under the click plus the slider's top row: y = 45 with the slider at 5 gives 5 +
    // 45/20 = 7.
    SelectFamily(slider_->value() + static_cast<QMouseEvent*>(event)->position().toPoint().y() / kRowHeight);
    return true;
  }
  return false;
}

void TFontChooser::FillTypeface() {
  const QSignalBlocker quiet(typefaces_);
  typefaces_->clear();
  for (const auto& typeface : families_.TypefacesAt(selected_)) typefaces_->addItem(QString::fromStdString(typeface->sname));
  // Blocked signals keep setCurrentRow from calling SelectFont; the callers call it themselves
  // afterwards.
  if (typefaces_->count() > 0) typefaces_->setCurrentRow(0);
}

void TFontChooser::SelectFont() {
  const int row = typefaces_->currentRow();
  const auto typefaces = families_.TypefacesAt(selected_);
  // With no typeface selected, or a row beyond the family's typefaces, font_ stays as it was.
  if (row < 0 || row >= static_cast<int>(typefaces.size())) return;
  // The size comes from the field's text, so a size typed there counts as much as one picked from
  // the list.
  font_ = TMIFont::Load(typefaces[static_cast<size_t>(row)]->url, ReadLeadingInteger(sizeField_->text().toStdString()),
                        TMIFont::SMOOTH);
  // A failed load leaves font_ null, so Run then returns none and the preview draws only its
  // frame.
  if (!font_) notices_.Notice("Could not load font", false);
  preview_->update();
}

void TFontChooser::PaintFamilies(QPainter& painter) {
  TPainterSurface surface(painter, familyList_->rect());
  SetColour(surface, palette().color(QPalette::Window));
  surface.DrawRect(0, 0, familyList_->width(), familyList_->height());
  const int top = slider_->value();
  for (int row = 0; row * kRowHeight < familyList_->height(); ++row) {
    const auto typefaces = families_.TypefacesAt(top + row);
    // A position with no typefaces stops the drawing at that row.
    if (typefaces.empty()) break;
    SetColour(surface, Qt::black);
    if (top + row == selected_) {
      SetColour(surface, palette().color(QPalette::Highlight));
      surface.DrawRect(0, row * kRowHeight + 1, familyList_->width(), kRowHeight - 2);
      SetColour(surface, palette().color(QPalette::HighlightedText));
    }
    // Each family name is drawn in its first typeface, at the display size it was loaded with.
    typefaces.front()->DrawText(surface, families_.NameAt(top + row), 0, row * kRowHeight);
  }
}

void TFontChooser::PaintPreview(QPainter& painter) {
  TPainterSurface surface(painter, preview_->rect());
  SetColour(surface, kFrameColour);
  // The outer rectangle in the frame colour and the inner one inset by a pixel leave a 1-pixel
  // frame.
  surface.DrawRect(0, 0, preview_->width(), preview_->height());
  SetColour(surface, palette().color(QPalette::Window));
  surface.DrawRect(1, 1, preview_->width() - 2, preview_->height() - 2);
  SetColour(surface, Qt::black);
  if (font_) font_->DrawText(surface, kSample, 0, 0);
}

}  // namespace tessarin
