#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessarin {

// What a field of an output file can hold exactly, so that the file's readers
// read back the very text that was written. Names in a sheet are valid UTF-8.
enum class TextRule {
  Utf8,          // any valid UTF-8: JSON strings
  PlainJson,     // a JSON string written without escaping: no quotation mark, backslash or control character
  Xml,           // what an XML 1.0 attribute can carry: no control character but tab and line breaks
  LibGdxLine,    // a line of a libGDX atlas read as a name: not blank, no colon or line break, no space at either end
  Quoted,        // a BMFont value in quotes: no quote, no control character
  LatinField,    // a comma-separated field of a byte-per-character line: printable Latin-1, no comma
  LatinLine,     // a whole byte-per-character line: printable Latin-1
  AsciiField,    // a file name in a byte-per-character field, which must be the name's bytes on disk: printable ASCII, no comma
  ProjectText,   // a byte-per-character text of a project file: Latin-1 (any control character included)
};

// What in text breaks the rule, as words for a message ("a colon", "a
// character beyond Latin-1"); nothing when the rule holds it.
std::optional<std::string> RuleBreak(TextRule rule, std::string_view text);

// The text quoted for a message, with control characters and bytes that are
// not UTF-8 shown as \xNN, so that what the user reads is what the file holds.
std::string ShownText(std::string_view text);

}  // namespace tessarin
