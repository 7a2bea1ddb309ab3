#pragma once

#include <ostream>

#include "platform/notices.h"

namespace tessarin {

// Notices for a program without windows: each notice is one line on a stream
// (standard error for the packer), and every question is answered Cancel.
class StreamNotices final : public Notices {
 public:
  explicit StreamNotices(std::ostream& out) : out_(out) {}

  void Notice(const std::string& text, bool) override { out_ << text << '\n' << std::flush; }
  bool Ask(const std::string& text) override {
    Notice(text, false);
    return false;
  }

 private:
  std::ostream& out_;
};

}  // namespace tessarin
