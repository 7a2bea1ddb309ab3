#include "cli/output_files.h"

#include <filesystem>
#include <set>

#include "files/descriptor.h"

namespace tessarin {

std::vector<std::string> OutputFiles(const PackOptions& options) {
  std::vector<std::string> files;
  if (!options.output.empty()) {
    files.push_back(options.output);
    if (options.format != "none") files.push_back(DescriptorFileForPng(options.output, options.format));
  }
  if (!options.projectPath.empty()) files.push_back(options.projectPath);
  return files;
}

std::optional<std::string> RepeatedFile(const std::vector<std::string>& files) {
  std::set<std::filesystem::path> seen;
  for (const auto& file : files) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (!seen.insert((error ? std::filesystem::path(file) : absolute).lexically_normal()).second) return file;
  }
  return std::nullopt;
}

}  // namespace tessarin
