#pragma once

#include <vector>

#include "platform/input_paths.h"
#include "sheet/sheet.h"

namespace tessarin {

// The path as the file it names, for comparing: symbolic links followed,
// relative paths made absolute, "." and ".." resolved.
std::string FileKey(const std::string& path);

// The pictures among the inputs that no entry of the sheet was loaded from, in
// input order: what a folder read again adds to a sheet made from it before.
// Paths are compared as the files they name.
std::vector<TImageFile> NewFolderFiles(const TSheet& sheet, const std::vector<PackInput>& inputs);

}  // namespace tessarin
