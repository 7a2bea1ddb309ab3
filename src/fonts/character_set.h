#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// A set of characters as asked for, or why it could not be read.
struct TCharacterSet {
  std::vector<char32_t> characters;  // ascending, each once
  std::string error;                 // empty when the set was read
};

// The most characters one set may ask for: a font has at most 65535 glyphs.
inline constexpr size_t kMaxSetCharacters = 65536;

// The characters of ranges separated by commas, each a code point or FROM-TO,
// in decimal or with 0x in hexadecimal: "32-126,0xA0-0x17F,0x2026".
TCharacterSet CharacterRanges(std::string_view text);

// Every character of a UTF-8 text that is drawn, leaving out the control
// characters (line breaks, tabs) and the byte order mark, as a game collects
// the characters of the strings it shows. Text that is not well-formed UTF-8
// is refused with the byte offset where it goes wrong.
TCharacterSet CharactersOfText(std::string_view utf8);

// CharactersOfText of the file's bytes; a file that cannot be read or is not
// UTF-8 is refused with its path in the reason.
TCharacterSet CharactersOfFile(const std::string& path);

// Both sets together.
std::vector<char32_t> Union(const std::vector<char32_t>& a, const std::vector<char32_t>& b);

}  // namespace tessarin
