#pragma once

#include <string_view>

namespace tessarin {

// The integer at the start of a typed text: leading blanks are skipped, then an
// optional "+" or "-", then decimal digits, or "$" and hexadecimal digits, or
// "%" and binary digits, up to the first other character. 0 when there are no
// digits; values beyond the 32-bit range saturate.
int ReadLeadingInteger(std::string_view text);

}  // namespace tessarin
