#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// Texts are held as UTF-8. Files that store one byte per character keep the low
// 8 bits of each character's code; these two convert between the forms.

// One byte per character of a UTF-8 text: the low 8 bits of its code point.
// Bytes that are not valid UTF-8 are taken as single characters of their value.
std::string ToLatin1(std::string_view utf8);

// The UTF-8 text of bytes read as ISO-8859-1 characters.
std::string FromLatin1(std::string_view bytes);

// The text as valid UTF-8: its well-formed sequences kept, every other byte
// taken as the ISO-8859-1 character of its value, as ToLatin1 takes it.
std::string ToUtf8(std::string_view text);

// Where the first byte lies that begins no well-formed UTF-8 sequence;
// std::string_view::npos when the whole text is well-formed.
size_t MalformedUtf8At(std::string_view text);

// The UTF-8 bytes of a Unicode scalar value.
std::string Utf8Of(char32_t code);

// The code points of well-formed UTF-8; nothing when the text is not.
std::optional<std::vector<uint32_t>> CodePoints(std::string_view utf8);

}  // namespace tessarin
