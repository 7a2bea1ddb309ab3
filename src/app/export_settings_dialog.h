#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

#include "files/export_settings.h"
#include "sheet/sheet.h"

namespace tessarin {

// The Export Settings dialog: how Export lays out the atlas (trimming with
// its mode, alpha threshold and margin, aliases, extrusion, border, pages, scale, premultiplied colour, the packer
// with its heuristic and rotation, the size rule of an automatic size, a WebP texture's quality), and
// the output and format it writes to. Built on first use and kept.
class TExportSettingsDialog final : public QDialog {
 public:
  explicit TExportSettingsDialog(QWidget* owner);

  // Shows the settings; with Ok, writes what the user set into them and returns true.
  // Rotation is offered only where the format, for this sheet, can say a picture is turned.
  bool Edit(TExportSettings& settings, const TSheet& sheet);

  QCheckBox& TrimBox() { return *trim_; }
  QComboBox& TrimModeBox() { return *trimMode_; }
  QSpinBox& AlphaThresholdBox() { return *alphaThreshold_; }
  QSpinBox& TrimMarginBox() { return *trimMargin_; }
  QCheckBox& AliasBox() { return *alias_; }
  QCheckBox& MultipackBox() { return *multipack_; }
  QCheckBox& PremultiplyBox() { return *premultiply_; }
  QSpinBox& ExtrudeBox() { return *extrude_; }
  QSpinBox& BorderBox() { return *border_; }
  QDoubleSpinBox& ScaleBox() { return *scale_; }
  QCheckBox& ForgetOutputBox() { return *forgetOutput_; }
  QComboBox& PackerBox() { return *packer_; }
  QComboBox& HeuristicBox() { return *heuristic_; }
  QCheckBox& RotateBox() { return *rotate_; }
  QLabel& RotateRefusal() { return *rotateRefusal_; }
  QComboBox& SizeRuleBox() { return *sizeRule_; }
  QSpinBox& WebpQualityBox() { return *webpQuality_; }

 private:
  // Heuristic and rotation belong to MaxRects; rotation also to a format that can say so.
  void EnablePackerChoices();
  // The mode, threshold and margin belong to trimming.
  void EnableTrimChoices();

  QCheckBox* trim_;
  QComboBox* trimMode_;
  QSpinBox* alphaThreshold_;
  QSpinBox* trimMargin_;
  QCheckBox* alias_;
  QCheckBox* multipack_;
  QCheckBox* premultiply_;
  QSpinBox* extrude_;
  QSpinBox* border_;
  QDoubleSpinBox* scale_;
  QComboBox* packer_;
  QComboBox* heuristic_;
  QCheckBox* rotate_;
  QLabel* rotateRefusal_;
  QComboBox* sizeRule_;
  QSpinBox* webpQuality_;  // its lowest value stands for lossless
  bool formatTurns_ = true;  // the format can say a picture is turned
  QLabel* output_;
  QCheckBox* forgetOutput_;
};

}  // namespace tessarin
