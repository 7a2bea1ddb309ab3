#pragma once

#include <string>

#include "sheet/rect.h"

namespace tessarin {

// The status line for the entry under the pointer: name, place, size and undo depth.
std::string HoverStatusText(const TRect& entry);
// The status line for an entry selected in the list: as HoverStatusText, with
// "-,-" for the place of an entry that no pack has placed yet.
std::string SelectionStatusText(const TRect& entry);
// The status line for an entry selected in the list that lies on a page
// other than the one shown, at x, y there (page 0-based).
std::string OtherPageStatusText(const TRect& entry, int page, int x, int y);

}  // namespace tessarin
