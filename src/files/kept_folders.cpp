/*
 * Keeps a project's exclusion list in step with what its kept folders would read. KeptPaths turns
 * the stored paths into files to read, and every comparison after that is made on FileKeys.
 * WithExclusion adds a picture to the excluded list only when one of the folders holds it and it
 * is not listed yet. WithoutExcluded drops the listed pictures from the pack inputs.
 */
#include "files/kept_folders.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "sheet/folder_files.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// Whether reading the folder (its sub-folders too when recursive) meets the file; both are FileKeys.
bool FolderHolds(const std::string& folder, const std::string& file, bool recursive) {
  const fs::path parent = fs::path(file).parent_path();
  if (!recursive) return parent == fs::path(folder);
  // A folder "/p" and a file in "/p" give ".", which counts as held; a file in "/p/a" gives "a"; a
  // file elsewhere gives a path that starts with ".."; an empty result means no relative path
  // exists.
  const fs::path relative = parent.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::vector<std::string> KeptPaths(const std::vector<std::string>& kept, const std::string& projectFile) {
  std::vector<std::string> paths;
  for (const auto& path : kept) paths.push_back(OutputOfProject(path, projectFile));
  return paths;
}

std::optional<TExportSettings> WithExclusion(TExportSettings settings, const std::string& file,
                                             const std::string& projectFile) {
  // Empty names and non-image files are never excluded, and with no kept folders there is nothing
  // that could add the file back.
  if (settings.folders.empty() || file.empty() || !IsImageFileName(file)) return std::nullopt;
  const std::string key = FileKey(file);
  const auto keyOf = [](const std::string& path) { return FileKey(path); };
  std::vector<std::string> folders = KeptPaths(settings.folders, projectFile);
  std::transform(folders.begin(), folders.end(), folders.begin(), keyOf);
  const bool inFolder = std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
    return FolderHolds(folder, key, settings.scan.recursive);
  });
  const std::vector<std::string> excluded = KeptPaths(settings.excluded, projectFile);
  const bool already = std::any_of(excluded.begin(), excluded.end(), [&](const std::string& path) {
    return FileKey(path) == key;
  });
  if (!inFolder || already) return std::nullopt;
  // Without a project file the key is stored as it is; with one, it is stored the way the project
  // keeps its paths, as KeptPaths expects to read them.
  settings.excluded.push_back(projectFile.empty() ? key : OutputForProject(key, projectFile));
  return settings;
}

std::vector<PackInput> WithoutExcluded(std::vector<PackInput> inputs, const std::vector<std::string>& excluded) {
  if (excluded.empty()) return inputs;
  std::set<std::string> keys;
  for (const auto& path : excluded) keys.insert(FileKey(path));
  // Only image inputs are dropped; an input of another kind stays even when its path is listed.
  std::erase_if(inputs, [&keys](const PackInput& input) {
    return input.kind == PackInput::Kind::Image && keys.count(FileKey(input.path)) > 0;
  });
  return inputs;
}

}  // namespace tessarin
