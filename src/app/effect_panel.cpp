#include "app/effect_panel.h"

#include "app/color_panel.h"
#include "app/spinner.h"

namespace tessarin {

TEffectPanel::TEffectPanel(std::unique_ptr<TFilter> effect, QWidget& box, Requesters& requesters)
    : effect_(std::move(effect)) {
  apply_ = new QPushButton("Apply", &box);
  apply_->setGeometry(box.width() - 89, box.height() - 47, 80, 24);
  apply_->show();
  connect(apply_, &QPushButton::clicked, this, [this] {
    SetFromGUI();
    emit ApplyRequested();
  });
  for (const auto& control : effect_->Controls()) {
    QWidget* widget = AddControl(control, box, requesters);
    widget->show();
    widgets_.push_back(widget);
  }
}

TEffectPanel::~TEffectPanel() {
  for (QWidget* widget : widgets_) delete widget;
  delete apply_;
}

QWidget* TEffectPanel::AddControl(const TEffectControl& control, QWidget& box, Requesters& requesters) {
  const QRect rect(control.x, control.y, control.w, control.h);
  switch (control.kind) {
    case TEffectControl::Kind::Spinner: {
      auto* spinner = new TSpinner(box, rect);
      spinner->SetSpinnerRange(control.low, control.high);
      spinner->SetSpinnerPrecision(control.precision);
      spinner->SetSpinnerValue(control.value);
      spinners_.push_back(spinner);
      bindings_.push_back({control.key, [spinner, control] { return SpinnerSettingText(control, spinner->Value()); }});
      return spinner;
    }
    case TEffectControl::Kind::Swatch: {
      auto* swatch = new TColorPanel(box, rect, requesters, control.colour);
      swatches_.push_back(swatch);
      bindings_.push_back({control.key, [swatch] { return ColourSettingText(swatch->GetColor()); }});
      return swatch;
    }
    case TEffectControl::Kind::Choice:
      break;
  }
  // A choice is a little taller than its nominal 16 pixels, so that its text shows.
  auto* choice = new QComboBox(&box);
  choice->setGeometry(rect.adjusted(0, 0, 0, 6));
  for (const auto& item : control.items) choice->addItem(QString::fromStdString(item));
  choice->setPlaceholderText(QString::fromStdString(control.prompt));
  choice->setCurrentIndex(-1);
  choices_.push_back(choice);
  bindings_.push_back({control.key, [choice]() -> std::optional<std::string> {
                         if (choice->currentIndex() < 0) return std::nullopt;
                         return choice->currentText().toStdString();
                       }});
  return choice;
}

void TEffectPanel::SetFromGUI() {
  for (TSpinner* spinner : spinners_) spinner->Commit();
  for (const auto& binding : bindings_) {
    if (const auto text = binding.read()) effect_->SetSetting(binding.key, *text);
  }
}

}  // namespace tessarin
