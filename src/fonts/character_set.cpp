/*
 * Turns a range list, a UTF-8 text or a file into a sorted, duplicate-free list of code points, or
 * into an error message with an empty list. Each builder gathers into a std::set so the result
 * comes out ascending, which Union needs from its inputs. CharactersOfFile reads the bytes and
 * hands them to CharactersOfText, prefixing any error with the path.
 */
#include "fonts/character_set.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "support/latin1.h"

namespace tessarin {
namespace {

constexpr char32_t kLastCode = 0x10FFFF;

// One code point in decimal or 0x hexadecimal, the whole text; nothing otherwise.
std::optional<char32_t> CodePoint(std::string_view text) {
  // Only an exact 0x or 0X prefix switches to hex, and from_chars takes no sign or spaces: " 65"
  // fails, "0x" alone fails, and "0x41" gives 65.
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  unsigned long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > kLastCode) {
    return std::nullopt;
  }
  return static_cast<char32_t>(value);
}

// Surrogates name no character; they only pair up in UTF-16.
bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// C0 and C1 control characters, and the byte order mark, which no text draws.
bool IsDrawn(char32_t code) { return code >= 0x20 && !(code >= 0x7F && code <= 0x9F) && code != 0xFEFF; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

TCharacterSet CharacterRanges(std::string_view text) {
  std::set<char32_t> codes;
  size_t start = 0;
  // The loop runs once past the last comma, so a trailing comma or an empty text makes an empty
  // item, which is refused.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    const size_t dash = item.find('-');
    const auto from = CodePoint(item.substr(0, dash));
    const auto to = dash == std::string_view::npos ? from : CodePoint(item.substr(dash + 1));
    if (!from || !to) {
      return {{}, Quoted(item) + " is no character or range of characters (such as 65, 0x41 or 32-126)"};
    }
    if (*from > *to) return {{}, Quoted(item) + " runs backwards"};
    // Checked before expanding, so a huge range fails at once instead of filling the set.
    if (*to - *from >= kMaxSetCharacters || codes.size() + (*to - *from) >= kMaxSetCharacters) {
      return {{}, "more than " + std::to_string(kMaxSetCharacters) + " characters asked for"};
    }
    for (char32_t code = *from; code <= *to; ++code) {
      // Surrogates are skipped without error, so "0xD800-0xDFFF" gives an empty set.
      if (!IsSurrogate(code)) codes.insert(code);
    }
    start = comma + 1;
  }
  return {{codes.begin(), codes.end()}, ""};
}

TCharacterSet CharactersOfText(std::string_view utf8) {
  if (const size_t bad = MalformedUtf8At(utf8); bad != std::string_view::npos) {
    return {{}, "not UTF-8 at byte " + std::to_string(bad)};
  }
  std::set<char32_t> codes;
  const std::vector<uint32_t> all = *CodePoints(utf8);
  for (const uint32_t code : all) {
    // Control characters and the byte order mark are dropped and repeats collapse, so the limit
    // counts only distinct kept codes.
    if (IsDrawn(code)) codes.insert(code);
  }
  if (codes.size() > kMaxSetCharacters) {
    return {{}, "more than " + std::to_string(kMaxSetCharacters) + " characters asked for"};
  }
  return {{codes.begin(), codes.end()}, ""};
}

TCharacterSet CharactersOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, path + ": " + std::strerror(errno)};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return {{}, path + ": could not be read"};
  TCharacterSet set = CharactersOfText(bytes);
  if (!set.error.empty()) set.error = path + ": " + set.error;
  return set;
}

std::vector<char32_t> Union(const std::vector<char32_t>& a, const std::vector<char32_t>& b) {
  std::vector<char32_t> both;
  // Both inputs must be ascending; a code found in both appears once.
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
  return both;
}

}  // namespace tessarin
