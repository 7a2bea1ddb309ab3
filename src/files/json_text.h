#pragma once

#include <string>
#include <string_view>

namespace tessarin {

// The text as a JSON string, quotes included: valid UTF-8 (as ToUtf8 makes
// it), with the quote, the backslash and every control character escaped.
std::string JsonString(std::string_view text);

}  // namespace tessarin
