#include "platform/input_paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace tessarin {
namespace {

namespace fs = std::filesystem;

std::string LowerExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

bool IsImageFile(const fs::path& path) {
  static const std::set<std::string> kExtensions = {".png", ".jpg", ".jpeg", ".bmp"};
  return kExtensions.count(LowerExtension(path)) > 0;
}

bool ListFolder(const fs::path& folder, std::vector<PackInput>& inputs, std::string& error) {
  std::error_code code;
  std::vector<std::string> names;
  for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
    if (it->is_regular_file(code) && IsImageFile(it->path())) names.push_back(it->path().filename().string());
  }
  if (code) {
    error = "Cannot list folder: " + folder.string() + " (" + code.message() + ")";
    return false;
  }
  std::sort(names.begin(), names.end());
  for (const auto& name : names) inputs.push_back({PackInput::Kind::Image, (folder / name).string()});
  return true;
}

}  // namespace

std::optional<std::vector<PackInput>> ExpandInputs(const std::vector<std::string>& paths, std::string& error) {
  std::vector<PackInput> inputs;
  for (const auto& path : paths) {
    std::error_code code;
    if (fs::is_directory(path, code)) {
      if (!ListFolder(path, inputs, error)) return std::nullopt;
    } else if (LowerExtension(path) == ".tsp") {
      inputs.push_back({PackInput::Kind::Project, path});
    } else {
      inputs.push_back({PackInput::Kind::Image, path});
    }
  }
  return inputs;
}

}  // namespace tessarin
