#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <deque>
#include <string>
#include <vector>

#include "fonts/font_files.h"
#include "platform/notices.h"
#include "platform/requesters.h"

namespace tessarin {

// The font chooser: scans folders for font files, loading one file per timer
// tick with a progress bar, lists the families (each drawn in its own face) and
// the typefaces of the selected one, and previews the chosen typeface at the
// chosen size. Built anew for each use.
class TFontChooser final : public QDialog {
 public:
  static constexpr int kTicksPerSecond = 80;
  static constexpr int kDisplaySize = 18;  // the size the family list draws its fonts at
  static constexpr int kRowHeight = kDisplaySize + 2;

  TFontChooser(const std::vector<std::string>& folders, Notices& notices, Requesters& requesters, QWidget* owner);

  // Shows the chooser until Ok, Cancel or the close button: the font chosen, at
  // the chosen size; none when cancelled or when no font was chosen.
  FontPtr Run();

  // The family at a position of the list (0 is the first); selects it as a click does.
  void SelectFamily(int position);
  // Loads the next font file as a timer tick does; false when none was left.
  bool LoadNext();

  const TFontFamilies& Families() const { return families_; }
  const FontPtr& Font() const { return font_; }
  int Selected() const { return selected_; }
  QListWidget& Typefaces() { return *typefaces_; }
  QListWidget& Sizes() { return *sizes_; }
  QLineEdit& SizeField() { return *sizeField_; }
  QLineEdit& FamilyField() { return *familyField_; }
  QLineEdit& PathField() { return *pathField_; }
  QScrollBar& FamilySlider() { return *slider_; }
  QProgressBar& Progress() { return *progress_; }
  QWidget& FamilyList() { return *familyList_; }
  QWidget& Preview() { return *preview_; }
  bool Loading() const { return timer_.isActive(); }

 protected:
  // A click in the family list selects the family of that row.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetUp(const std::vector<std::string>& folders);
  void Clear();
  void Tick();
  void FillTypeface();
  void SelectFont();
  void PickFolder();
  void UpdateSlider();
  void PaintFamilies(QPainter& painter);
  void PaintPreview(QPainter& painter);

  Notices& notices_;
  Requesters& requesters_;
  QLineEdit* pathField_;
  QLineEdit* familyField_;
  QWidget* familyList_;
  QScrollBar* slider_;
  QListWidget* typefaces_;
  QLineEdit* sizeField_;
  QListWidget* sizes_;
  QWidget* preview_;
  QProgressBar* progress_;
  QTimer timer_;
  std::deque<std::string> files_;  // still to be loaded, in scan order
  int total_ = 0;
  int processed_ = 0;
  TFontFamilies families_;
  int selected_ = 0;
  FontPtr font_;
};

}  // namespace tessarin
