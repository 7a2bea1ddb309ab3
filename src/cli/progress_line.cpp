/*
 * Keeps one loading line on the terminal: Show throttles and overwrites it, while Clear, Notice
 * and Ask blank it first, with shownLength_ the state they share.
 */
#include "cli/progress_line.h"

#include <string>

namespace tessarin {

void TProgressLine::Show(size_t done, size_t total) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  // An update less than 50 ms after the last is skipped unless done has reached total, so the
  // final count is always shown.
  if (done < total && now - lastShown_ < std::chrono::milliseconds(50)) return;
  lastShown_ = now;
  const std::string text = "Loading " + std::to_string(done) + "/" + std::to_string(total) + " files";
  // Trailing spaces cover whatever a longer earlier text left beyond this one.
  terminal_ << '\r' << text << std::string(shownLength_ > text.size() ? shownLength_ - text.size() : 0, ' ')
            << std::flush;
  shownLength_ = text.size();
}

void TProgressLine::Clear() {
  if (shownLength_ == 0) return;
  terminal_ << '\r' << std::string(shownLength_, ' ') << '\r' << std::flush;
  shownLength_ = 0;
}

void TProgressLine::Notice(const std::string& text, bool serious) {
  Clear();
  notices_.Notice(text, serious);
}

bool TProgressLine::Ask(const std::string& text) {
  Clear();
  return notices_.Ask(text);
}

}  // namespace tessarin
