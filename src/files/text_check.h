#pragma once

#include <optional>
#include <string>

#include "files/name_rules.h"

namespace tessarin {

// Checks the names and file names a descriptor format writes against what the
// format can hold, and keeps the first one it cannot as the reason to refuse
// the whole export: a reader must never find an entry merged, moved or lost.
class TTextCheck {
 public:
  TTextCheck(std::string format, TextRule names, TextRule files)
      : format_(std::move(format)), names_(names), files_(files) {}

  // The entry name, as written; remembered when the format cannot hold it.
  const std::string& Name(const std::string& name) const { return Check(name, names_, "name"); }
  // The file name, as written; remembered when the format cannot hold it.
  const std::string& File(const std::string& file) const { return Check(file, files_, "file name"); }
  // Why the format refuses what it was given; nothing when it holds everything.
  const std::optional<std::string>& Refusal() const { return refusal_; }

 private:
  const std::string& Check(const std::string& text, TextRule rule, const char* what) const;

  std::string format_;
  TextRule names_;
  TextRule files_;
  mutable std::optional<std::string> refusal_;
};

}  // namespace tessarin
