#pragma once

#include <string>
#include <vector>

namespace tessarin {

// One entry of a file requester's type list: a label and extensions without the dot;
// the extension "*" stands for any file.
struct TFileFilterGroup {
  std::string label;
  std::vector<std::string> extensions;
  bool operator==(const TFileFilterGroup&) const = default;
};

// The type list of a filter text such as "Gfx Files:png,jpg;All Files:*": groups
// separated by ";", each a label, ":" and extensions separated by ",". A text
// without any ":" is one group of extensions labelled "Files"; an empty text gives none.
std::vector<TFileFilterGroup> ParseFileFilter(const std::string& filter);

}  // namespace tessarin
