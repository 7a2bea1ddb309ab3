#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessarin {

// One --font: a font file and, when given after a colon, its own pixel size.
struct FontRequest {
  FontRequest(std::string path, std::optional<int> size = std::nullopt) : path(std::move(path)), size(size) {}
  std::string path;
  std::optional<int> size;  // none: --font-size
  bool operator==(const FontRequest&) const = default;
};

// PATH or PATH:SIZE; a text after the last colon that is all digits is the
// size, so a path that itself holds a colon keeps it.
FontRequest ParseFontRequest(std::string_view text);

}  // namespace tessarin
