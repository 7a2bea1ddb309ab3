/*
 * Loads a resource image as 32-bit ARGB and cuts it into 16-pixel squares by column. A cell counts
 * as a separator when every pixel has zero alpha.
 */
#include "app/icon_strip.h"

#include <QPixmap>

namespace tessarin {

TIconStrip::TIconStrip(const QString& name)
    : strip_(QImage(QStringLiteral(":/") + name).convertToFormat(QImage::Format_ARGB32)) {}

// Example: a 100-pixel-wide strip gives 100 / 16 = 6 icons.
int TIconStrip::Count() const { return strip_.width() / kIconSize; }

QImage TIconStrip::Cell(int index) const { return strip_.copy(index * kIconSize, 0, kIconSize, kIconSize); }

bool TIconStrip::IsSeparator(int index) const {
  const QImage cell = Cell(index);
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      if (qAlpha(cell.pixel(x, y)) != 0) return false;
    }
  }
  return true;
}

QIcon TIconStrip::Icon(int index) const {
  if (index < 0 || index >= Count()) return {};
  return QIcon(QPixmap::fromImage(Cell(index)));
}

}  // namespace tessarin
