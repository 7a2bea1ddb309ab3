#include "support/number_text.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace tessarin {
namespace {

std::optional<int> DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  if (v < 0 || v >= base) return std::nullopt;
  return v;
}

}  // namespace

int ReadLeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') base = 16, ++i;
  else if (i < text.size() && text[i] == '%') base = 2, ++i;

  constexpr int64_t limit = int64_t{std::numeric_limits<int>::max()} + 1;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    auto digit = DigitValue(text[i], base);
    if (!digit) break;
    magnitude = std::min(limit, magnitude * base + *digit);
  }
  const int64_t value = negative ? -magnitude : std::min(magnitude, limit - 1);
  return static_cast<int>(value);
}

}  // namespace tessarin
