#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/notices.h"

namespace tessarin {

// How the entries of a folder given as input are named: after the file's name
// ("walk-0"), or after its path inside the folder ("snowball/walk-0").
enum class EntryNaming { File, Relative };

// How folders given as inputs are read.
struct TInputScan {
  bool recursive = false;  // enter sub-folders at every depth
  EntryNaming naming = EntryNaming::File;
  bool operator==(const TInputScan&) const = default;
};

// One thing to add to the sheet, in the order given.
struct PackInput {
  enum class Kind { Image, Project, Atlas };
  Kind kind;
  std::string path;
  std::string name;  // the name an image's entry asks for; empty for a project
};

// Whether a folder's file is read as a picture: PNG, JPEG or BMP by its
// extension, in any letter case.
bool IsImageFileName(const std::string& path);

// The command line's inputs expanded, and every folder that was read (the
// given ones and, when recursive, those below them), for watching.
struct TExpandedInputs {
  std::vector<PackInput> inputs;
  std::vector<std::string> folders;
};

// Expands the inputs: a folder gives its image files (PNG, JPEG, BMP by
// extension, any letter case), its entries sorted by name in byte order and,
// when recursive, each sub-folder entered where its name sorts; a ".tsp" file
// is a project; a ".json", ".xml" or ".atlas" file is an atlas; any other file
// is an image. A path that does not exist is returned as an image, so that
// loading it reports it. A sub-folder that cannot
// be listed, or that leads back into a folder being read, is skipped after a
// notice. Each real folder (device and inode, whichever path or link leads to
// it) is read once per expansion: a given folder that was already read, given
// twice or met below another given folder, adds nothing, and a sub-folder
// already read is skipped after a notice. A file given twice is two inputs, as
// asked. Nothing when a given folder cannot be listed; error then holds the reason.
std::optional<TExpandedInputs> ExpandInputs(const std::vector<std::string>& paths, const TInputScan& scan,
                                            Notices& notices, std::string& error);

}  // namespace tessarin
