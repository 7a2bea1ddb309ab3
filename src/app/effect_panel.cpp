/*
 * Builds one form row for each control the effect describes (a spinner, a colour swatch or a combo
 * box) and keeps for each a binding that reads its value as setting text. Pressing Apply first
 * copies the bindings into the effect through SetFromGUI, then emits ApplyRequested. All controls
 * hang under controls_, which the destructor deletes, so they leave the box with the panel.
 */
#include "app/effect_panel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/color_panel.h"
#include "app/effect_texts.h"
#include "app/spinner.h"

namespace tessarin {

TEffectPanel::TEffectPanel(std::unique_ptr<TFilter> effect, QWidget& box, Requesters& requesters)
    : effect_(std::move(effect)) {
  // One widget holds the controls, so that they leave the box together.
  controls_ = new QWidget(&box);
  auto* column = new QVBoxLayout(controls_);
  column->setContentsMargins(0, 0, 0, 0);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  column->addLayout(form);
  column->addStretch(1);
  const std::string className = effect_->ToString();
  for (const auto& control : effect_->Controls()) {
    QWidget* widget = AddControl(control, requesters);
    // Fixed at the size from the control description, so the form does not stretch it.
    widget->setFixedSize(widget->size());
    form->addRow(EffectControlCaption(className, control.key), widget);
  }
  apply_ = new QPushButton("Apply", controls_);
  column->addWidget(apply_, 0, Qt::AlignRight);
  connect(apply_, &QPushButton::clicked, this, [this] {
    SetFromGUI();
    emit ApplyRequested();
  });
  box.layout()->addWidget(controls_);
}

TEffectPanel::~TEffectPanel() { delete controls_; }

QWidget* TEffectPanel::AddControl(const TEffectControl& control, Requesters& requesters) {
  const QRect rect(0, 0, control.w, control.h);
  switch (control.kind) {
    case TEffectControl::Kind::Spinner: {
      auto* spinner = new TSpinner(*controls_, rect);
      spinner->SetSpinnerRange(control.low, control.high);
      spinner->SetSpinnerPrecision(control.precision);
      spinner->SetSpinnerValue(control.value);
      spinners_.push_back(spinner);
      // The control is copied into the lambda, so its text can still be formatted after the
      // description goes away.
      bindings_.push_back({control.key, [spinner, control] { return SpinnerSettingText(control, spinner->Value()); }});
      return spinner;
    }
    case TEffectControl::Kind::Swatch: {
      auto* swatch = new TColorPanel(*controls_, rect, requesters, control.colour);
      swatches_.push_back(swatch);
      bindings_.push_back({control.key, [swatch] { return ColourSettingText(swatch->GetColor()); }});
      return swatch;
    }
    // A choice leaves the switch and is built by the code after it.
    case TEffectControl::Kind::Choice:
      break;
  }
  // A choice is a little taller than its nominal 16 pixels, so that its text shows.
  auto* choice = new QComboBox(controls_);
  // E.g. a 100×16 control gives a 100×22 combo.
  choice->resize(rect.adjusted(0, 0, 0, 6).size());
  for (const auto& item : control.items) choice->addItem(QString::fromStdString(item));
  choice->setPlaceholderText(QString::fromStdString(control.prompt));
  // No item is chosen at first: the placeholder shows, and the binding reads nothing, so the
  // setting stays as the effect had it.
  choice->setCurrentIndex(-1);
  choices_.push_back(choice);
  bindings_.push_back({control.key, [choice]() -> std::optional<std::string> {
                         if (choice->currentIndex() < 0) return std::nullopt;
                         return choice->currentText().toStdString();
                       }});
  return choice;
}

void TEffectPanel::SetFromGUI() {
  // Commit comes first, so that text typed but not yet confirmed in a spinner is the value read
  // below.
  for (TSpinner* spinner : spinners_) spinner->Commit();
  for (const auto& binding : bindings_) {
    if (const auto text = binding.read()) effect_->SetSetting(binding.key, *text);
  }
}

}  // namespace tessarin
