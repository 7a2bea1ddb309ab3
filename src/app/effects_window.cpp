#include "app/effects_window.h"

#include "effects/effect_registry.h"

namespace tessarin {
namespace {

constexpr int kClientWidth = 300;
constexpr int kClientHeight = 320;

}  // namespace

TEffectsWindow::TEffectsWindow(QWidget& owner) : QWidget(&owner, Qt::Tool | Qt::WindowCloseButtonHint) {
  setWindowTitle("Effects");
  setFixedSize(kClientWidth, kClientHeight);
  combo_ = new QComboBox(this);
  combo_->setGeometry(4, 3, 160, 20);
  for (const auto& name : EffectNames()) combo_->addItem(QString::fromStdString(name));
  combo_->setPlaceholderText("Choose Effect");
  combo_->setCurrentIndex(-1);

  auto* descriptionBox = new QGroupBox(this);
  descriptionBox->setGeometry(4, 24, kClientWidth - 8, 72);
  description_ = new QLabel(descriptionBox);
  description_->setGeometry(0, 0, descriptionBox->width(), descriptionBox->height());
  description_->setWordWrap(true);
  description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  description_->setMargin(6);

  settings_ = new QGroupBox(this);
  settings_->setGeometry(4, 92, kClientWidth - 8, kClientHeight - 96);
}

}  // namespace tessarin
