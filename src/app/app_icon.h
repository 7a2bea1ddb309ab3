#pragma once

#include <QIcon>

namespace tessarin {

// The application icon at every size painted at build time, from the
// compiled-in resources.
QIcon ApplicationIcon();

}  // namespace tessarin
