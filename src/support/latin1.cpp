/*
 * Converts between UTF-8 and one-byte-per-character text and checks UTF-8, all built on
 * DecodeUtf8, which reads a sequence's length and bits without judging them, and IsWellFormed,
 * which rejects overlong forms, surrogates and values above 0x10FFFF. ToLatin1 and ToUtf8 take a
 * byte they cannot decode as the single character of its value, so every loop advances by at least
 * one byte and never fails.
 */
#include "support/latin1.h"


namespace tessarin {
namespace {

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when it is not valid.
size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& code) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4;
  // a stray continuation byte or a lead of 0xF8 and above gives 0, as does a sequence running past
  // the end.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  // 0x7F >> length keeps just the payload bits of the lead: 0x1F (5 bits) for length 2, 0x0F for
  // 3, 0x07 for 4.
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  return length;
}

// Whether a decoded sequence is the shortest form of a Unicode scalar value,
// which is all that strict UTF-8 readers accept.
bool IsWellFormed(uint32_t code, size_t length) {
  // Indexed by length; 0x80 for length 2 turns away overlong forms such as C0 80 for code 0.
  static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  return code >= kLeast[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

}  // namespace

std::string ToLatin1(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    uint32_t code = 0;
    size_t length = DecodeUtf8(utf8, i, code);
    if (length == 0) {
      code = static_cast<unsigned char>(utf8[i]);
      length = 1;
    }
    // Only the low 8 bits are kept, so a character above 0xFF is not preserved: U+20AC becomes the
    // byte 0xAC.
    bytes.push_back(static_cast<char>(code & 0xFF));
    i += length;
  }
  return bytes;
}

std::string FromLatin1(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x80) {
      utf8.push_back(byte);
    } else {
      // Each byte from 0x80 up becomes two bytes: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 |
      // 0x29).
      utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return utf8;
}

std::string ToUtf8(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    uint32_t code = 0;
    const size_t length = DecodeUtf8(text, i, code);
    if (length != 0 && IsWellFormed(code, length)) {
      utf8.append(text.substr(i, length));
      i += length;
    } else {
      utf8 += FromLatin1(text.substr(i, 1));
      ++i;
    }
  }
  return utf8;
}

size_t MalformedUtf8At(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t code = 0;
    const size_t length = DecodeUtf8(text, i, code);
    if (length == 0 || !IsWellFormed(code, length)) return i;
    i += length;
  }
  return std::string_view::npos;
}

std::string Utf8Of(char32_t code) {
  const int length = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
  if (length == 1) return std::string(1, static_cast<char>(code));
  static constexpr unsigned kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  // Example for U+20AC, length 3: lead 0xE0 | (0x20AC >> 12) = 0xE2, then 0x80 | 0x02 = 0x82 and
  // 0x80 | 0x2C = 0xAC.
  std::string bytes(1, static_cast<char>(kLead[length] | (code >> (6 * (length - 1)))));
  for (int k = length - 2; k >= 0; --k) bytes.push_back(static_cast<char>(0x80 | ((code >> (6 * k)) & 0x3F)));
  return bytes;
}

std::optional<std::vector<uint32_t>> CodePoints(std::string_view utf8) {
  // Checked first so that every DecodeUtf8 in the loop below returns a non-zero length and the
  // loop cannot stall.
  if (MalformedUtf8At(utf8) != std::string_view::npos) return std::nullopt;
  std::vector<uint32_t> codes;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t code = 0;
    i += DecodeUtf8(utf8, i, code);
    codes.push_back(code);
  }
  return codes;
}

}  // namespace tessarin
