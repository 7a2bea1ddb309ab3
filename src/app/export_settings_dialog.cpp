/*
 * Builds the Export Settings form once and, on each Edit, copies the given settings into its
 * widgets, runs the dialog modally and, on Ok, copies the widget values back. Each combo lists the
 * names of a TNamedValues table in table order, so the combo's index maps straight back to the
 * value. The enable helpers tie the trim choices to the trim box, and tie heuristic and rotation
 * to the packer and to whether the sheet's format can record a turn, which Edit works out before
 * showing the dialog.
 */
#include "app/export_settings_dialog.h"

#include <QFormLayout>

#include "app/dialog_buttons.h"
#include "app/window_placement.h"
#include "files/descriptor.h"
#include "layout/atlas_option_names.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

// A box counting pixels, with the given inclusive range.
QSpinBox* AddNumberBox(int least, int most, QWidget& parent) {
  auto* box = new QSpinBox(&parent);
  box->setRange(least, most);
  box->setSuffix(" px");
  return box;
}

// Items go in table order, which ChosenValue relies on when it indexes the same table.
template <typename Value>
QComboBox* AddNamesBox(const TNamedValues<Value>& names, QWidget& parent) {
  auto* box = new QComboBox(&parent);
  for (const auto& [name, value] : names) box->addItem(QString::fromStdString(name));
  return box;
}

// Requires a chosen item: the current index is used directly as a position in names.
template <typename Value>
Value ChosenValue(const QComboBox& box, const TNamedValues<Value>& names) {
  return names[static_cast<size_t>(box.currentIndex())].second;
}

// A WebP texture is lossless unless given a quality; the box's lowest value says so.
constexpr int kLossless = -1;

// The range runs from kLossless up to 100; at kLossless the box shows the special text instead of
// the number.
QSpinBox* AddQualityBox(QWidget& parent) {
  auto* box = new QSpinBox(&parent);
  box->setRange(kLossless, 100);
  box->setSpecialValueText("Lossless");
  return box;
}

QString OutputText(const TExportSettings& settings) {
  // An empty output means no file has been picked yet, so Export will ask for one.
  if (settings.output.empty()) return "asked for at the next Export";
  return QString::fromStdString(settings.output + " (" + settings.format + ")");
}

}  // namespace

TExportSettingsDialog::TExportSettingsDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Export Settings");
  trim_ = new QCheckBox("Cut each picture to its non-transparent pixels", this);
  trimMode_ = AddNamesBox(TrimModeNames(), *this);
  trimMode_->setToolTip("set: every frame of an animation set gets the union of their boxes, so that frames "
                        "drawn at their anchor never move against each other");
  alphaThreshold_ = new QSpinBox(this);
  alphaThreshold_->setRange(0, 254);
  alphaThreshold_->setToolTip("Pixels of alpha at most this count as transparent when finding the box");
  trimMargin_ = AddNumberBox(0, kMaxImageSide, *this);
  trimMargin_->setToolTip("Transparent pixels kept around each box, never beyond the picture");
  connect(trim_, &QCheckBox::toggled, this, &TExportSettingsDialog::EnableTrimChoices);
  alias_ = new QCheckBox("Pack pictures with identical pixels once", this);
  multipack_ = new QCheckBox("Open further textures when the entries do not fit", this);
  premultiply_ = new QCheckBox("Premultiply colour by alpha", this);
  extrude_ = AddNumberBox(0, 64, *this);
  border_ = AddNumberBox(0, kMaxImageSide / 2, *this);
  scale_ = new QDoubleSpinBox(this);
  scale_->setRange(0.01, 4);
  scale_->setDecimals(2);
  scale_->setSingleStep(0.25);
  packer_ = AddNamesBox(PackerNames(), *this);
  heuristic_ = AddNamesBox(HeuristicNames(), *this);
  rotate_ = new QCheckBox("Turn pictures a quarter where that packs tighter", this);
  rotateRefusal_ = new QLabel(this);
  rotateRefusal_->setWordWrap(true);
  sizeRule_ = AddNamesBox(SizeRuleNames(), *this);
  webpQuality_ = AddQualityBox(*this);
  connect(packer_, &QComboBox::currentIndexChanged, this, &TExportSettingsDialog::EnablePackerChoices);
  output_ = new QLabel(this);
  forgetOutput_ = new QCheckBox("Ask again at the next Export", this);
  auto* form = new QFormLayout;
  form->addRow("Trim", trim_);
  form->addRow("Trim mode", trimMode_);
  form->addRow("Alpha threshold", alphaThreshold_);
  form->addRow("Trim margin", trimMargin_);
  form->addRow("Alias", alias_);
  form->addRow("Pages", multipack_);
  form->addRow("Alpha", premultiply_);
  form->addRow("Extrude", extrude_);
  form->addRow("Border", border_);
  form->addRow("Scale", scale_);
  form->addRow("Packer", packer_);
  form->addRow("Heuristic", heuristic_);
  form->addRow("Rotate", rotate_);
  form->addRow("", rotateRefusal_);
  form->addRow("Size rule", sizeRule_);
  form->addRow("WebP quality", webpQuality_);
  form->addRow("Output", output_);
  form->addRow("", forgetOutput_);
  LayOutWithButtons(*this, form);
}

void TExportSettingsDialog::EnablePackerChoices() {
  const bool maxRects = ChosenValue(*packer_, PackerNames()) == TPacker::MaxRects;
  heuristic_->setEnabled(maxRects);
  rotate_->setEnabled(maxRects && formatTurns_);
}

void TExportSettingsDialog::EnableTrimChoices() {
  for (QWidget* choice : {static_cast<QWidget*>(trimMode_), static_cast<QWidget*>(alphaThreshold_),
                          static_cast<QWidget*>(trimMargin_)}) {
    choice->setEnabled(trim_->isChecked());
  }
}

bool TExportSettingsDialog::Edit(TExportSettings& settings, const TSheet& sheet) {
  TAtlasOptions& atlas = settings.atlas;
  trim_->setChecked(atlas.trim);
  // Chosen by text: NameOf gives the table's name for the stored value, which is the text
  // AddNamesBox put in the combo.
  trimMode_->setCurrentText(QString::fromStdString(NameOf(TrimModeNames(), atlas.trimMode)));
  alphaThreshold_->setValue(atlas.alphaThreshold);
  trimMargin_->setValue(atlas.trimMargin);
  // Called directly because setChecked emits toggled only when the state changes.
  EnableTrimChoices();
  alias_->setChecked(atlas.alias);
  multipack_->setChecked(atlas.multipack);
  premultiply_->setChecked(settings.premultiply);
  extrude_->setValue(atlas.extrude);
  border_->setValue(atlas.border);
  scale_->setValue(atlas.scale);
  packer_->setCurrentText(QString::fromStdString(NameOf(PackerNames(), atlas.packer)));
  heuristic_->setCurrentText(QString::fromStdString(NameOf(HeuristicNames(), atlas.heuristic)));
  sizeRule_->setCurrentText(QString::fromStdString(NameOf(SizeRuleNames(), atlas.sizeRule)));
  // The size rule matters only for an automatic size, so it is enabled only then; this dialog has
  // no box for autoSize itself.
  sizeRule_->setEnabled(atlas.autoSize);
  webpQuality_->setValue(settings.quality.value_or(kLossless));
  // A refusal text for this sheet and format is shown beside Rotate, and its presence switches
  // rotation off.
  const std::optional<std::string> refusal = DescriptorRefusal(sheet, settings.format, false, true);
  rotateRefusal_->setText(QString::fromStdString(refusal.value_or("")));
  rotateRefusal_->setVisible(refusal.has_value());
  formatTurns_ = !refusal;
  // A stored rotate shows unchecked when the format cannot record it, but atlas.rotate changes
  // only on Ok.
  rotate_->setChecked(atlas.rotate && formatTurns_);
  // Must come after formatTurns_ is set, since it reads it.
  EnablePackerChoices();
  output_->setText(OutputText(settings));
  forgetOutput_->setChecked(false);
  forgetOutput_->setEnabled(!settings.output.empty());
  PlaceByOwner(*this, TWindowSide::Over);
  if (exec() != QDialog::Accepted) return false;
  atlas.trim = trim_->isChecked();
  atlas.trimMode = ChosenValue(*trimMode_, TrimModeNames());
  atlas.alphaThreshold = alphaThreshold_->value();
  atlas.trimMargin = trimMargin_->value();
  atlas.alias = alias_->isChecked();
  atlas.multipack = multipack_->isChecked();
  settings.premultiply = premultiply_->isChecked();
  atlas.extrude = extrude_->value();
  atlas.border = border_->value();
  atlas.packer = ChosenValue(*packer_, PackerNames());
  atlas.heuristic = ChosenValue(*heuristic_, HeuristicNames());
  atlas.sizeRule = ChosenValue(*sizeRule_, SizeRuleNames());
  // A disabled box counts as off, so a packer other than MaxRects, or a refusing format, stores
  // rotate as false even when the box is checked.
  atlas.rotate = rotate_->isEnabled() && rotate_->isChecked();
  // The lowest value maps back to no quality, which means lossless.
  settings.quality = webpQuality_->value() == kLossless ? std::nullopt : std::optional(webpQuality_->value());
  // The box shows two decimals; an unchanged value keeps the factor exactly.
  if (scale_->value() != QString::number(atlas.scale, 'f', 2).toDouble()) atlas.scale = scale_->value();
  // Clearing both makes the next Export ask for output and format again, as OutputText then says.
  if (forgetOutput_->isChecked()) settings.output.clear(), settings.format.clear();
  return true;
}

}  // namespace tessarin
