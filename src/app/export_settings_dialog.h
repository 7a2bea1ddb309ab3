#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

#include "files/export_settings.h"

namespace tessarin {

// The Export Settings dialog: how Export lays out the atlas (trimming,
// aliases, extrusion, border, pages, scale, premultiplied colour), and the
// output and format it writes to. Built on first use and kept.
class TExportSettingsDialog final : public QDialog {
 public:
  explicit TExportSettingsDialog(QWidget* owner);

  // Shows the settings; with Ok, writes what the user set into them and returns true.
  bool Edit(TExportSettings& settings);

  QCheckBox& TrimBox() { return *trim_; }
  QCheckBox& AliasBox() { return *alias_; }
  QCheckBox& MultipackBox() { return *multipack_; }
  QCheckBox& PremultiplyBox() { return *premultiply_; }
  QSpinBox& ExtrudeBox() { return *extrude_; }
  QSpinBox& BorderBox() { return *border_; }
  QDoubleSpinBox& ScaleBox() { return *scale_; }
  QCheckBox& ForgetOutputBox() { return *forgetOutput_; }

 private:
  QCheckBox* trim_;
  QCheckBox* alias_;
  QCheckBox* multipack_;
  QCheckBox* premultiply_;
  QSpinBox* extrude_;
  QSpinBox* border_;
  QDoubleSpinBox* scale_;
  QLabel* output_;
  QCheckBox* forgetOutput_;
};

}  // namespace tessarin
