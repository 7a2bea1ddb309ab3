#pragma once

#include <QString>
#include <QStringList>
#include <QToolBar>
#include <vector>

namespace tessarin {

// Fills the toolbar from the icon strip: one button per icon in strip order with
// the tooltip of its slot, a separator for each fully transparent icon. Returns
// one action per slot, null for separator slots.
std::vector<QAction*> FillStripToolbar(QToolBar& toolbar, const QString& strip, const QStringList& tooltips);

}  // namespace tessarin
