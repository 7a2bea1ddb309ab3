/*
 * Parses and formats numbers typed by the user. ReadLeadingInteger reads a prefix by hand and caps
 * the magnitude as it goes, ReadNumber and ReadInteger use std::from_chars and insist the whole
 * text is consumed, ShortestText uses to_chars' shortest round-trip form, and CommaParts splits on
 * every comma.
 */
#include "support/number_text.h"

#include <charconv>
#include <cmath>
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

  // The magnitude is capped at 2^31 while digits accumulate, so it cannot overflow int64 and still
  // reaches the most negative int: "-2147483648" gives INT_MIN, while "2147483648" is held at
  // 2147483647.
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

std::string ShortestText(double value) {
  char text[32];
  // value == 0 also holds for negative zero, which is passed as 0.0 so it prints "0" rather than
  // "-0".
  const auto result = std::to_chars(text, text + sizeof text, value == 0 ? 0.0 : value);
  return std::string(text, result.ptr);
}

std::optional<double> ReadNumber(std::string_view text) {
  double value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  // from_chars neither skips blanks nor accepts a leading "+", so " 1" and "+1" are refused, as
  // are "inf" and "nan" by the finite check.
  if (text.empty() || error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ReadInteger(std::string_view text, int low, int high) {
  int value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (text.empty() || error != std::errc() || end != last || value < low || value > high) return std::nullopt;
  return value;
}

std::vector<std::string> CommaParts(std::string_view text) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    // When no comma is left, comma - start wraps around and substr takes the rest of the text; an
    // empty text gives one empty part.
    parts.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace tessarin
