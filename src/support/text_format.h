#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// Returns the part of text before the first separator and leaves in text what
// follows it; without a separator, returns all of text and leaves it empty.
std::string SplitFirst(std::string& text, std::string_view separator);

// Fills the "%s" markers of format from values in order: the k-th piece of the
// format is followed by the k-th value; missing values leave nothing, surplus
// values beyond one after trailing text are dropped. Values are not expanded.
std::string FormatText(std::string format, const std::vector<std::string>& values);

}  // namespace tessarin
