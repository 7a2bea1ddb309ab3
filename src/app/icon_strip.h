#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace tessarin {

// A strip of 16 x 16 icons side by side, loaded from the program's resources by
// name. An icon whose pixels are all transparent marks a separator slot.
class TIconStrip {
 public:
  static constexpr int kIconSize = 16;

  explicit TIconStrip(const QString& name);

  // Whole icons in the strip; columns left over at its right end hold none.
  int Count() const;
  bool IsSeparator(int index) const;
  // The icon at index; a null icon for an index outside the strip.
  QIcon Icon(int index) const;

 private:
  QImage Cell(int index) const;

  QImage strip_;
};

}  // namespace tessarin
