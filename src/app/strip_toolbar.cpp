/*
 * Turns an icon strip and a matching list of actions into toolbar buttons. Any mismatch in count,
 * or in where the separators fall, throws logic_error. Toolbar setup happens before any slot is
 * added.
 */
#include "app/strip_toolbar.h"

#include <stdexcept>

#include "app/icon_strip.h"

namespace tessarin {

void FillStripToolbar(QToolBar& toolbar, const QString& strip, const std::vector<QAction*>& slotActions) {
  const TIconStrip icons(strip);
  if (static_cast<int>(slotActions.size()) != icons.Count()) throw std::logic_error("slots do not match the strip");
  toolbar.setIconSize(QSize(TIconStrip::kIconSize, TIconStrip::kIconSize));
  toolbar.setMovable(false);
  toolbar.setFloatable(false);
  for (int slot = 0; slot < icons.Count(); ++slot) {
    QAction* action = slotActions[static_cast<size_t>(slot)];
    // A null action must sit exactly where the strip has a separator, and a non-null action
    // exactly where it has an icon.
    if (icons.IsSeparator(slot) != (action == nullptr)) throw std::logic_error("separators do not match the strip");
    if (!action) {
      toolbar.addSeparator();
      continue;
    }
    action->setIcon(icons.Icon(slot));
    toolbar.addAction(action);
  }
}

}  // namespace tessarin
