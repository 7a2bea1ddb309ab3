/*
 * Splits text at a separator and fills "%s" markers by cutting the format's head off repeatedly
 * with SplitFirst.
 */
#include "support/text_format.h"

namespace tessarin {

std::string SplitFirst(std::string& text, std::string_view separator) {
  const auto at = text.find(separator);
  // An empty separator also takes the whole text, so FormatText's loop still ends.
  if (at == std::string::npos || separator.empty()) {
    std::string whole = std::move(text);
    text.clear();
    return whole;
  }
  std::string head = text.substr(0, at);
  text.erase(0, at + separator.size());
  return head;
}

std::string FormatText(std::string format, const std::vector<std::string>& values) {
  std::string result;
  size_t index = 0;
  while (!format.empty()) {
    std::string piece = SplitFirst(format, "%s");
    // Example: "a%sb" with values 1 and 2 gives "a1b2".
    if (index < values.size()) piece += values[index++];
    result += piece;
  }
  return result;
}

}  // namespace tessarin
