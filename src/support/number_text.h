#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// The integer at the start of a typed text: leading blanks are skipped, then an
// optional "+" or "-", then decimal digits, or "$" and hexadecimal digits, or
// "%" and binary digits, up to the first other character. 0 when there are no
// digits; values beyond the 32-bit range saturate.
int ReadLeadingInteger(std::string_view text);

// The shortest decimal text that reads back as exactly the value ("0.5", "1", "-0.25", "1e-07").
std::string ShortestText(double value);

// The whole text as a finite decimal number; nothing for any other text.
std::optional<double> ReadNumber(std::string_view text);

// The whole text as a decimal integer (an optional "-", then digits) within
// low..high; nothing for any other text.
std::optional<int> ReadInteger(std::string_view text, int low, int high);

// The text cut at every comma, empty parts kept ("1,,2" gives "1", "", "2").
std::vector<std::string> CommaParts(std::string_view text);

}  // namespace tessarin
