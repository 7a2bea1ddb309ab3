#include "app/effects_window.h"

#include <QVBoxLayout>

#include "app/effect_texts.h"
#include "effects/effect_registry.h"

namespace tessarin {
namespace {

constexpr int kClientWidth = 300;
constexpr int kClientHeight = 320;

}  // namespace

TEffectsWindow::TEffectsWindow(QWidget& owner) : QWidget(&owner, Qt::Tool | Qt::WindowCloseButtonHint) {
  setWindowTitle("Effects");
  setFixedSize(kClientWidth, kClientHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);

  combo_ = new QComboBox(this);
  // Listed by the names users know them by; the item's data is the class to make.
  for (const auto& name : EffectNames()) combo_->addItem(EffectDisplayName(name), QString::fromStdString(name));
  combo_->setPlaceholderText("Choose Effect");
  combo_->setCurrentIndex(-1);
  combo_->setMinimumWidth(160);
  column->addWidget(combo_, 0, Qt::AlignLeft);

  auto* descriptionBox = new QGroupBox(this);
  descriptionBox->setFixedHeight(72);
  description_ = new QLabel(descriptionBox);
  description_->setWordWrap(true);
  description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  (new QVBoxLayout(descriptionBox))->addWidget(description_);
  column->addWidget(descriptionBox);

  settings_ = new QGroupBox(this);
  // The live effect puts its controls and its Apply button in here.
  new QVBoxLayout(settings_);
  column->addWidget(settings_, 1);
}

QString TEffectsWindow::ClassName(int index) const { return combo_->itemData(index).toString(); }

}  // namespace tessarin
