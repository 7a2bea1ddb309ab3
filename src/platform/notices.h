#pragma once

#include <string>

namespace tessarin {

// Messages the user must see leave the core through this interface: the desktop
// application shows message boxes, the packer prints to standard error, tests record.
class Notices {
 public:
  virtual ~Notices() = default;
  // An information notice, or a warning notice when serious is set.
  virtual void Notice(const std::string& text, bool serious) = 0;
  // A question with OK and Cancel; true for OK.
  virtual bool Ask(const std::string& text) = 0;

  enum class SaveAnswer { Save, Discard, Cancel };
  // A question about work that no file holds, with Save, Discard and Cancel.
  // Where there is no such question, Ask's OK discards.
  virtual SaveAnswer AskSave(const std::string& text) { return Ask(text) ? SaveAnswer::Discard : SaveAnswer::Cancel; }
};

// Notices that nobody sees: shows nothing and answers Cancel.
class SilentNotices final : public Notices {
 public:
  void Notice(const std::string&, bool) override {}
  bool Ask(const std::string&) override { return false; }
};

}  // namespace tessarin
