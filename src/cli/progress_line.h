#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>

#include "platform/notices.h"

namespace tessarin {

// The one line on a terminal that shows how far loading has come ("Loading
// 120/2000 files"), rewritten in place. Notices pass through it to the
// notices behind it, after it has cleared the line, so they never mix. A
// disabled line shows nothing and only passes notices on.
class TProgressLine final : public Notices {
 public:
  TProgressLine(std::ostream& terminal, Notices& notices, bool enabled)
      : terminal_(terminal), notices_(notices), enabled_(enabled) {}
  ~TProgressLine() override { Clear(); }

  // Shows done of total; rewrites the line at most every few hundredths of a second, and at the end.
  void Show(size_t done, size_t total);
  // Takes the line off the terminal.
  void Clear();

  void Notice(const std::string& text, bool serious) override;
  bool Ask(const std::string& text) override;

 private:
  std::ostream& terminal_;
  Notices& notices_;
  bool enabled_;
  size_t shownLength_ = 0;
  std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace tessarin
