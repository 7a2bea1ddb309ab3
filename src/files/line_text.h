#pragma once

#include <string>
#include <string_view>

namespace tessarin {

// The text for one field of a line-based format that has no escapes: valid
// UTF-8 (as ToUtf8 makes it) with every control character made a space, so
// that a name can neither end its line early nor add lines of its own.
std::string LineText(std::string_view text);

}  // namespace tessarin
