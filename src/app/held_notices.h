#pragma once

#include <string>

#include "platform/notices.h"

namespace tessarin {

// Notices that pass on to the user's, except while held: then they are gathered
// and shown as one notice on release, so that adding many files ends with one
// message after the progress instead of a box per file under it.
class THeldNotices final : public Notices {
 public:
  explicit THeldNotices(Notices& target) : target_(target) {}

  void Notice(const std::string& text, bool serious) override;
  bool Ask(const std::string& text) override { return target_.Ask(text); }
  SaveAnswer AskSave(const std::string& text) override { return target_.AskSave(text); }

  void Hold() { holding_ = true; }
  // Shows what was gathered, one line each, as one notice (a warning when any was).
  void Release();

 private:
  Notices& target_;
  bool holding_ = false;
  std::string held_;
  bool serious_ = false;
};

}  // namespace tessarin
