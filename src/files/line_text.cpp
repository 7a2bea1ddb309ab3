#include "files/line_text.h"

#include "support/latin1.h"

namespace tessarin {

std::string LineText(std::string_view text) {
  std::string line = ToUtf8(text);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = ' ';
  }
  return line;
}

}  // namespace tessarin
