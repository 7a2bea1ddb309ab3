#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// One thing to add to the sheet, in the order given.
struct PackInput {
  enum class Kind { Image, Project };
  Kind kind;
  std::string path;
};

// Expands the command line's inputs: a folder gives its image files (PNG, JPEG,
// BMP by extension, any letter case), sorted by name, without descending into
// sub-folders; a ".tsp" file is a project; any other file is an image. A path
// that does not exist is returned as an image, so that loading it reports it.
// Nothing when a folder cannot be listed; error then holds the reason.
std::optional<std::vector<PackInput>> ExpandInputs(const std::vector<std::string>& paths, std::string& error);

}  // namespace tessarin
