#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QSpinBox>

#include "app/preferences.h"

namespace tessarin {

// The Settings dialog: the preferences a new document starts with and the
// length of the Open Recent list. Built on first use and kept.
class TSettingsDialog final : public QDialog {
 public:
  explicit TSettingsDialog(QWidget* owner);

  // Shows preferences; with Ok, writes what the user set into them and returns true.
  bool Edit(TPreferences& preferences);

  QCheckBox& BackgroundBox() { return *background_; }
  QSpinBox& WidthBox() { return *width_; }
  QSpinBox& HeightBox() { return *height_; }
  QSpinBox& RecentBox() { return *recent_; }

 private:
  QCheckBox* background_;
  QSpinBox* width_;
  QSpinBox* height_;
  QSpinBox* recent_;
};

}  // namespace tessarin
