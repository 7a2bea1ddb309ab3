/*
 * Records the first text a rule refuses; once a refusal is kept, later texts pass unchecked, and
 * every text is returned unchanged.
 */
#include "files/text_check.h"

namespace tessarin {

const std::string& TTextCheck::Check(const std::string& text, TextRule rule, const char* what) const {
  if (refusal_) return text;
  if (const auto reason = RuleBreak(rule, text)) {
    refusal_ = "The " + format_ + " format cannot hold the " + what + " " + ShownText(text) + " (" + *reason +
               "); nothing was written.";
  }
  return text;
}

}  // namespace tessarin
