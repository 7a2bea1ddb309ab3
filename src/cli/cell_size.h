#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace tessarin {

// "WxH" as two whole numbers, width then height; nothing when the text is
// anything else. The numbers may be 0 or negative: callers judge the range.
std::optional<std::pair<int, int>> ParseCellSize(std::string_view text);

}  // namespace tessarin
