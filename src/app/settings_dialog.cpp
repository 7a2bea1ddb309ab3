/*
 * The Settings dialog: a check box and three number boxes over the preferences. Edit loads the
 * current values, runs the dialog modally and writes back only on Ok. The recent limit goes
 * through SetRecentLimit, so the recent list is trimmed at once.
 */
#include "app/settings_dialog.h"

#include <QFormLayout>

#include "app/dialog_buttons.h"
#include "app/window_placement.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

QSpinBox* AddNumberBox(int least, int most, QWidget& parent) {
  auto* box = new QSpinBox(&parent);
  box->setRange(least, most);
  return box;
}

}  // namespace

TSettingsDialog::TSettingsDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Settings");
  background_ = new QCheckBox("Transparent (checkerboard)", this);
  // Both sides are kept within 1 to kMaxImageSide, so any value written back lies in that range.
  width_ = AddNumberBox(1, kMaxImageSide, *this);
  height_ = AddNumberBox(1, kMaxImageSide, *this);
  // The same range that SetRecentLimit clamps to, 0 to kMostRecent.
  recent_ = AddNumberBox(0, TPreferences::kMostRecent, *this);
  auto* form = new QFormLayout;
  form->addRow("Background", background_);
  form->addRow("New texture width", width_);
  form->addRow("New texture height", height_);
  form->addRow("Recent files listed", recent_);
  LayOutWithButtons(*this, form);
}

bool TSettingsDialog::Edit(TPreferences& preferences) {
  background_->setChecked(preferences.transparentBackground);
  width_->setValue(preferences.textureWidth);
  height_->setValue(preferences.textureHeight);
  recent_->setValue(preferences.RecentLimit());
  PlaceByOwner(*this, TWindowSide::Over);
  // Cancelling or closing the dialog leaves preferences untouched.
  if (exec() != QDialog::Accepted) return false;
  preferences.transparentBackground = background_->isChecked();
  preferences.textureWidth = width_->value();
  preferences.textureHeight = height_->value();
  preferences.SetRecentLimit(recent_->value());
  return true;
}

}  // namespace tessarin
