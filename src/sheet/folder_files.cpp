/*
 * Finds which image inputs are new to a sheet by comparing normalised path keys.
 */
#include "sheet/folder_files.h"

#include <filesystem>
#include <set>

namespace tessarin {
std::string FileKey(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  // When weakly_canonical fails, the path is only normalised lexically, so a relative path stays
  // relative and links are not followed.
  return error ? std::filesystem::path(path).lexically_normal().string() : canonical.string();
}

std::vector<TImageFile> NewFolderFiles(const TSheet& sheet, const std::vector<PackInput>& inputs) {
  std::set<std::string> held;
  for (const auto& entry : sheet.rectList) {
    if (!entry->file.empty()) held.insert(FileKey(entry->file));
  }
  std::vector<TImageFile> files;
  for (const auto& input : inputs) {
    // insert also records the input's key, so a file named twice among the inputs is returned
    // once.
    if (input.kind == PackInput::Kind::Image && held.insert(FileKey(input.path)).second) {
      files.push_back({input.path, input.name});
    }
  }
  return files;
}

}  // namespace tessarin
