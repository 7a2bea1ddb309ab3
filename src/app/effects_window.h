#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace tessarin {

// The Effects tool window: the effect combo, the chosen effect's description
// and the box in which the effect builds its controls. Hidden at start; closing
// it only hides it, keeping the effect and its settings.
class TEffectsWindow final : public QWidget {
 public:
  explicit TEffectsWindow(QWidget& owner);

  QComboBox& EffectCombo() { return *combo_; }
  QLabel& Description() { return *description_; }
  QGroupBox& SettingsBox() { return *settings_; }
  // The effect class of an item of the combo.
  QString ClassName(int index) const;

 private:
  QComboBox* combo_;
  QLabel* description_;
  QGroupBox* settings_;
};

}  // namespace tessarin
