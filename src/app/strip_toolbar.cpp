#include "app/strip_toolbar.h"

#include "app/icon_strip.h"

namespace tessarin {

std::vector<QAction*> FillStripToolbar(QToolBar& toolbar, const QString& strip, const QStringList& tooltips) {
  const TIconStrip icons(strip);
  toolbar.setIconSize(QSize(TIconStrip::kIconSize, TIconStrip::kIconSize));
  toolbar.setMovable(false);
  toolbar.setFloatable(false);
  std::vector<QAction*> slotActions;
  for (int slot = 0; slot < icons.Count(); ++slot) {
    if (icons.IsSeparator(slot)) {
      toolbar.addSeparator();
      slotActions.push_back(nullptr);
      continue;
    }
    QAction* action = toolbar.addAction(icons.Icon(slot), tooltips.value(slot));
    action->setToolTip(tooltips.value(slot));
    slotActions.push_back(action);
  }
  return slotActions;
}

}  // namespace tessarin
