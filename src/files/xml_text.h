#pragma once

#include <string>
#include <string_view>

namespace tessarin {

// The text as an XML attribute value for double quotes, quotes not included:
// valid UTF-8 (as ToUtf8 makes it) with & < > " ' as entities; tab, line feed
// and carriage return as character references, so that parsers keep them
// rather than turning them into spaces; every other control character, which
// XML 1.0 cannot hold at all, as U+FFFD.
std::string XmlAttribute(std::string_view text);

}  // namespace tessarin
