/*
 * Forwards notices straight on, except while held. Held texts are joined by newlines, and Release
 * sends them once, serious if any was.
 */
#include "app/held_notices.h"

#include <utility>

namespace tessarin {

void THeldNotices::Notice(const std::string& text, bool serious) {
  if (!holding_) {
    target_.Notice(text, serious);
    return;
  }
  held_ += (held_.empty() ? "" : "\n") + text;
  serious_ = serious_ || serious;
}

void THeldNotices::Release() {
  holding_ = false;
  if (held_.empty()) return;
  const std::string text = std::exchange(held_, {});
  target_.Notice(text, std::exchange(serious_, false));
}

}  // namespace tessarin
