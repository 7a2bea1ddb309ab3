/*
 * Builds the Properties dock and keeps it in step with the sole selected entry. Refresh asks the
 * document for that entry and either fills the widgets from it or clears and disables them.
 * Filling happens under QSignalBlocker, so it raises no edit. Each finished edit reaches one slot
 * (Rename, TakePivot or TakeBorders), which hands the whole new value to the document as one step.
 * The preview paints the entry, with a margin, into an image and scales it to fit kPreviewSide.
 */
#include "app/properties_panel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/painter_surface.h"
#include "layout/trim_preview.h"
#include "sheet/mark_geometry.h"

namespace tessarin {
namespace {

// Indexed as Border takes sides: 0 left, 1 top, 2 right, 3 bottom, so sides two apart are
// opposite.
constexpr const char* kSideNames[] = {"Left", "Top", "Right", "Bottom"};

QHBoxLayout* Row(QWidget& widget) {
  auto* row = new QHBoxLayout(&widget);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  return row;
}

QDoubleSpinBox* PivotSpin(QWidget& parent, const QString& prefix) {
  auto* spin = new QDoubleSpinBox(&parent);
  spin->setPrefix(prefix);
  // A pivot may lie outside the picture, a foot below a sprite or a hand beside it.
  spin->setRange(-100, 100);
  spin->setDecimals(4);
  spin->setSingleStep(0.05);
  // A value typed is taken when it is finished, not at each key, so that it is one step.
  spin->setKeyboardTracking(false);
  return spin;
}

}  // namespace

TPropertiesPanel::TPropertiesPanel(TDocument& document, QWidget& parent)
    : QDockWidget("Properties", &parent), document_(document) {
  setObjectName("properties");
  auto* body = new QWidget(this);
  auto* form = new QFormLayout(body);
  form->setContentsMargins(4, 4, 4, 4);
  form->addRow("Name", createNameRow());
  form->addRow(createPivotRow());
  form->addRow(createBordersRow());
  form->addRow(createTrimPreview());
  setWidget(body);
  // Built disabled and empty; only Refresh with a sole selected entry fills it.
  ShowNothing();
}

QWidget* TPropertiesPanel::createNameRow() {
  name_ = new QLineEdit(this);
  connect(name_, &QLineEdit::editingFinished, this, &TPropertiesPanel::Rename);
  return name_;
}

QWidget* TPropertiesPanel::createPivotRow() {
  auto* box = new QWidget(this);
  QHBoxLayout* row = Row(*box);
  pivotBox_ = new QCheckBox("Pivot", box);
  pivotX_ = PivotSpin(*box, "x ");
  pivotY_ = PivotSpin(*box, "y ");
  row->addWidget(pivotBox_);
  row->addWidget(pivotX_, 1);
  row->addWidget(pivotY_, 1);
  connect(pivotBox_, &QCheckBox::toggled, this, &TPropertiesPanel::TakePivot);
  for (QDoubleSpinBox* spin : {pivotX_, pivotY_}) {
    // The value the signal carries is not used: TakePivot reads both spin boxes and the check box
    // itself.
    connect(spin, &QDoubleSpinBox::valueChanged, this, &TPropertiesPanel::TakePivot);
  }
  return box;
}

QWidget* TPropertiesPanel::createBordersRow() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  bordersBox_ = new QCheckBox("Nine-slice borders", box);
  grid->addWidget(bordersBox_, 0, 0, 1, 2);
  for (int side = 0; side < 4; ++side) {
    auto* spin = new QSpinBox(box);
    spin->setPrefix(QString(kSideNames[side]) + " ");
    spin->setKeyboardTracking(false);
    spin->setToolTip(QString("Pixels from the picture's %1 edge that stay unstretched").arg(kSideNames[side]).toLower());
    borders_[static_cast<size_t>(side)] = spin;
    // Left and Top share grid row 1, and Right and Bottom share row 2, under the check box.
    grid->addWidget(spin, 1 + side / 2, side % 2);
    connect(spin, &QSpinBox::valueChanged, this, &TPropertiesPanel::TakeBorders);
  }
  connect(bordersBox_, &QCheckBox::toggled, this, &TPropertiesPanel::TakeBorders);
  return box;
}

QWidget* TPropertiesPanel::createTrimPreview() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 4, 0, 0);
  preview_ = new QLabel(box);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setMinimumHeight(kPreviewSide);
  preview_->setStyleSheet("background: rgb(145, 145, 165)");
  trimText_ = new QLabel(box);
  trimText_->setAlignment(Qt::AlignCenter);
  column->addWidget(preview_);
  column->addWidget(trimText_);
  return box;
}

void TPropertiesPanel::Refresh() {
  // A null entry, when not exactly one entry is selected, clears the panel.
  entry_ = SoleSelected(document_.Sheet());
  if (entry_) {
    ShowEntry();
  } else {
    ShowNothing();
  }
}

void TPropertiesPanel::ShowNothing() {
  // Disabling the body greys every field at once.
  widget()->setEnabled(false);
  // Blocked so that clearing the widgets raises no Rename, TakePivot or TakeBorders.
  const QSignalBlocker quietName(name_), quietPivot(pivotBox_), quietBorders(bordersBox_);
  name_->clear();
  pivotBox_->setChecked(false);
  bordersBox_->setChecked(false);
  preview_->clear();
  trimText_->clear();
}

void TPropertiesPanel::ShowEntry() {
  widget()->setEnabled(true);
  const TRect& entry = *entry_;
  const QSignalBlocker quietName(name_), quietPivot(pivotBox_), quietX(pivotX_), quietY(pivotY_),
      quietBorders(bordersBox_);
  // A name still being typed, in a focused field with unfinished changes, is kept, so a refresh
  // from some other edit does not wipe it.
  if (!name_->hasFocus() || !name_->isModified()) name_->setText(QString::fromStdString(entry.name));
  pivotBox_->setChecked(entry.pivot.has_value());
  // With no pivot, the disabled spin boxes show the centre, 0.5, 0.5, which is the value that
  // checking the box then takes.
  const TPivot pivot = entry.pivot.value_or(TPivot{0.5, 0.5});
  pivotX_->setValue(pivot.x);
  pivotY_->setValue(pivot.y);
  pivotX_->setEnabled(entry.pivot.has_value());
  pivotY_->setEnabled(entry.pivot.has_value());
  bordersBox_->setChecked(entry.nineSlice.has_value());
  const TEdges edges = entry.nineSlice ? entry.nineSlice->borders : TEdges{};
  const int values[] = {edges.left, edges.top, edges.right, edges.bottom};
  for (int side = 0; side < 4; ++side) {
    QSpinBox& spin = Border(side);
    // Blocked again because setRange may clamp, and so change, the value.
    const QSignalBlocker quiet(spin);
    // A border reaches at most to the opposite one.
    const int across = side % 2 == 0 ? entry.w : entry.h;
    // For example, an entry 40 wide with a right border of 10 lets the left border go up to 30.
    spin.setRange(0, std::max(0, across - values[(side + 2) % 4]));
    spin.setValue(values[side]);
    spin.setEnabled(entry.nineSlice.has_value());
  }
  ShowPreview();
}

void TPropertiesPanel::ShowPreview() {
  const TRect& entry = *entry_;
  // The entry's size plus kTrimPreviewMargin on every side, transparent wherever nothing is drawn.
  QImage image(entry.w + 2 * kTrimPreviewMargin, entry.h + 2 * kTrimPreviewMargin, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    TPainterSurface surface(painter, image.rect());
    DrawTrimPreview(surface, entry);
  }
  // Small pictures are enlarged by whole pixels, so that each stays sharp.
  const int side = std::max(image.width(), image.height());
  // For example, a side of 30 gives scale 4, shown at 120; a side of 200 gives scale 1 and is then
  // reduced smoothly to kPreviewSide.
  const int scale = std::max(1, kPreviewSide / std::max(1, side));
  QPixmap shown = QPixmap::fromImage(image.scaled(image.size() * scale, Qt::KeepAspectRatio, Qt::FastTransformation));
  if (side > kPreviewSide) shown = shown.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  preview_->setPixmap(shown);
  // An entry with no picture has no trim box.
  if (!entry.img) {
    trimText_->setText("A spacer: nothing to trim");
    return;
  }
  const TTrimBox box = TrimBoxOf(entry);
  trimText_->setText(QString("Trimmed %1 x %2 of %3 x %4 at %5, %6")
                         .arg(box.w).arg(box.h).arg(entry.w).arg(entry.h).arg(box.x).arg(box.y));
}

void TPropertiesPanel::Rename() {
  // Skips editingFinished with nothing typed, as when focus leaves an untouched field.
  if (!entry_ || !name_->isModified()) return;
  // Cleared before the document call, so a Refresh that the rename causes finds the field
  // unmodified and shows the entry's name.
  name_->setModified(false);
  document_.RenameEntry(entry_, name_->text().toStdString());
  // A refused or unchanged name shows the name the entry kept; a taken one, the name it was given.
  if (entry_) name_->setText(QString::fromStdString(entry_->name));
}

void TPropertiesPanel::TakePivot() {
  if (!entry_) return;
  std::optional<TPivot> pivot;
  // An unchecked box gives no pivot, which removes it from the entry.
  if (pivotBox_->isChecked()) pivot = TPivot{pivotX_->value(), pivotY_->value()};
  document_.SetPivot(entry_, pivot);
}

void TPropertiesPanel::TakeBorders() {
  if (!entry_) return;
  std::optional<TNineSlice> nineSlice;
  if (bordersBox_->isChecked()) {
    // Padding that a nine-patch gave stays as it was.
    nineSlice = entry_->nineSlice.value_or(TNineSlice{});
    // Read in the order left, top, right, bottom, the order Border indexes them.
    nineSlice->borders = {Border(0).value(), Border(1).value(), Border(2).value(), Border(3).value()};
  }
  document_.SetNineSlice(entry_, nineSlice);
}

}  // namespace tessarin
