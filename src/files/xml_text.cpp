/*
 * Escapes text for a double-quoted XML attribute, working on its UTF-8 form byte by byte.
 */
#include "files/xml_text.h"

#include "support/latin1.h"

namespace tessarin {

std::string XmlAttribute(std::string_view text) {
  std::string xml;
  for (const char c : ToUtf8(text)) {
    switch (c) {
      case '&': xml += "&amp;"; break;
      case '<': xml += "&lt;"; break;
      case '>': xml += "&gt;"; break;
      case '"': xml += "&quot;"; break;
      case '\'': xml += "&apos;"; break;
      case '\t': xml += "&#9;"; break;
      case '\n': xml += "&#10;"; break;
      case '\r': xml += "&#13;"; break;
      // Bytes from 0x20 up pass through, so UTF-8 multibyte sequences and DEL stay as they are.
      default: xml += static_cast<unsigned char>(c) < 0x20 ? std::string("\xEF\xBF\xBD") : std::string(1, c);
    }
  }
  return xml;
}

}  // namespace tessarin
