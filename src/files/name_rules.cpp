/*
 * Checks text against the characters that each output format can hold, and quotes text for
 * messages. RuleBreak decodes the text into code points, refusing bytes that are not UTF-8, and
 * hands them to the checker for the rule, which returns the first trait that breaks it, in words.
 * The order of the tests in each checker decides which trait is named when several apply.
 * ShownText works on the raw bytes so that a message shows exactly what the file holds.
 */
#include "files/name_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "support/latin1.h"

namespace tessarin {
namespace {

using Codes = std::vector<uint32_t>;

// C0 controls, DEL and the C1 range 0x80 to 0x9F.
bool IsControl(uint32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
bool IsLineBreak(uint32_t c) { return c == '\n' || c == '\r'; }
// What Java's String.trim() takes off the ends of a line.
bool IsTrimmed(uint32_t c) { return c <= 0x20; }

bool Any(const Codes& codes, bool (*test)(uint32_t)) { return std::any_of(codes.begin(), codes.end(), test); }
bool Has(const Codes& codes, uint32_t c) { return std::find(codes.begin(), codes.end(), c) != codes.end(); }

std::optional<std::string> XmlBreak(const Codes& codes) {
  // Tab, CR and LF are let through, while U+FFFE and U+FFFF are refused along with the other
  // controls below 0x20.
  const auto unfit = [](uint32_t c) {
    return (c < 0x20 && c != '\t' && !IsLineBreak(c)) || c == 0xFFFE || c == 0xFFFF;
  };
  if (Any(codes, unfit)) return "a control character";
  return std::nullopt;
}

std::optional<std::string> LibGdxBreak(const Codes& codes) {
  if (codes.empty()) return "no characters";
  // Tested before the ends, so a name made only of spaces gets the plainer message.
  if (std::all_of(codes.begin(), codes.end(), IsTrimmed)) return "nothing but spaces";
  if (IsTrimmed(codes.front()) || IsTrimmed(codes.back())) return "a space or control character at an end";
  // With clean ends established, any line break found here lies inside the name.
  if (Any(codes, IsLineBreak)) return "a line break";
  if (Has(codes, ':')) return "a colon";
  return std::nullopt;
}

std::optional<std::string> QuotedBreak(const Codes& codes) {
  if (Any(codes, IsControl)) return "a control character";
  if (Has(codes, '"')) return "a quotation mark";
  return std::nullopt;
}

std::optional<std::string> PlainJsonBreak(const Codes& codes) {
  if (Any(codes, IsControl)) return "a control character";
  if (Has(codes, '"')) return "a quotation mark";
  if (Has(codes, '\\')) return "a backslash";
  return std::nullopt;
}

std::optional<std::string> ByteFieldBreak(const Codes& codes, uint32_t highest, bool controls, bool commas) {
  // The bound is 0x7F for ASCII rules and 0xFF for Latin-1 ones: é (U+00E9) passes LatinField but
  // fails AsciiField.
  if (std::any_of(codes.begin(), codes.end(), [highest](uint32_t c) { return c > highest; })) {
    return highest == 0x7F ? "a character beyond ASCII" : "a character beyond Latin-1";
  }
  // When the controls include CR or LF the message names a line break, so "a\nb" reports "a line
  // break".
  if (!controls && Any(codes, IsControl)) return Any(codes, IsLineBreak) ? "a line break" : "a control character";
  if (!commas && Has(codes, ',')) return "a comma";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RuleBreak(TextRule rule, std::string_view text) {
  const auto codes = CodePoints(text);
  if (!codes) return "bytes that are not UTF-8";
  switch (rule) {
    case TextRule::Utf8: return std::nullopt;
    case TextRule::PlainJson: return PlainJsonBreak(*codes);
    case TextRule::Xml: return XmlBreak(*codes);
    case TextRule::LibGdxLine: return LibGdxBreak(*codes);
    case TextRule::Quoted: return QuotedBreak(*codes);
    case TextRule::LatinField: return ByteFieldBreak(*codes, 0xFF, false, false);
    case TextRule::LatinLine: return ByteFieldBreak(*codes, 0xFF, false, true);
    case TextRule::AsciiField: return ByteFieldBreak(*codes, 0x7F, false, false);
    case TextRule::ProjectText: return ByteFieldBreak(*codes, 0xFF, true, true);
  }
  // Reached only for a value outside the enumerators.
  return std::nullopt;
}

std::string ShownText(std::string_view text) {
  std::string shown = "\"";
  const std::string valid = ToUtf8(text);
  // Equal sizes are taken to mean the text was already UTF-8; then bytes 0x80 and above print as
  // they are, and otherwise each of them is shown as \xNN.
  const bool wellFormed = valid.size() == text.size();
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || (!wellFormed && byte >= 0x80)) {
      char escaped[5];
      // Five chars hold "\xNN" and the terminator; byte 0x1B shows as \x1B.
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

}  // namespace tessarin
