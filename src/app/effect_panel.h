#pragma once

#include <QComboBox>
#include <QObject>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/filter.h"
#include "platform/requesters.h"

namespace tessarin {

class TColorPanel;
class TSpinner;

// The live effect of the Effects window and the controls it shows in the
// settings box, with its "Apply" button. The controls live as long as the panel.
class TEffectPanel final : public QObject {
  Q_OBJECT

 public:
  // Builds the effect's controls, each with its caption, and "Apply" inside box,
  // which has a layout to take them.
  TEffectPanel(std::unique_ptr<TFilter> effect, QWidget& box, Requesters& requesters);
  // Frees the controls.
  ~TEffectPanel() override;

  TFilter& Effect() { return *effect_; }
  // Takes what is typed in the spinners, then copies every control's value into the effect's settings.
  void SetFromGUI();

  QPushButton& ApplyButton() { return *apply_; }
  const std::vector<TSpinner*>& Spinners() const { return spinners_; }
  const std::vector<TColorPanel*>& Swatches() const { return swatches_; }
  const std::vector<QComboBox*>& Choices() const { return choices_; }

 Q_SIGNALS:
  // "Apply" was pressed; the settings are already read from the controls.
  void ApplyRequested();

 private:
  // A control's setting and how to read its value as setting text; nothing keeps the setting as it is.
  struct TBinding {
    std::string key;
    std::function<std::optional<std::string>()> read;
  };
  QWidget* AddControl(const TEffectControl& control, Requesters& requesters);

  std::unique_ptr<TFilter> effect_;
  QWidget* controls_;
  std::vector<TBinding> bindings_;
  std::vector<TSpinner*> spinners_;
  std::vector<TColorPanel*> swatches_;
  std::vector<QComboBox*> choices_;
  QPushButton* apply_;
};

}  // namespace tessarin
