#pragma once

#include <QAction>
#include <QString>
#include <QToolBar>
#include <vector>

namespace tessarin {

// Fills the toolbar from the icon strip: each slot's action becomes a button
// with the strip's icon of that slot, and each fully transparent icon a
// separator. slotActions has one action per slot in strip order, null where the
// strip has a separator.
void FillStripToolbar(QToolBar& toolbar, const QString& strip, const std::vector<QAction*>& slotActions);

}  // namespace tessarin
