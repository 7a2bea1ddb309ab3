#include "cli/font_request.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tessarin {

FontRequest ParseFontRequest(std::string_view text) {
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return {std::string(text)};
  const std::string_view digits = text.substr(colon + 1);
  const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) return {std::string(text)};
  int size = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
  // A size too large for an int is as much out of range as any above the largest.
  if (error != std::errc()) size = -1;
  return {std::string(text.substr(0, colon)), size};
}

}  // namespace tessarin
