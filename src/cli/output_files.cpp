/*
 * Derives the names of the output files from the options alone, before any input is read, along
 * with the descriptor key that both the file list and OwnOutputs use.
 */
#include "cli/output_files.h"

#include "files/descriptor.h"
#include "platform/paths.h"

namespace tessarin {

std::vector<std::string> OutputFiles(const PackOptions& options) {
  std::vector<std::string> files;
  if (!options.output.empty()) {
    files.push_back(TexturePath(options.output));
    // A template takes the place of the format: its file is the descriptor path with the
    // template's extension instead of the format's.
    if (options.userTemplate) {
      files.push_back(StripExtension(DescriptorPath(TexturePath(options.output))) + "." +
                      options.userTemplate->extension);
    } else if (!DescriptorKey(options).empty()) {
      files.push_back(DescriptorFileForPng(options.output, options.format));
    }
  }
  // The project file is listed even when there is no --output.
  if (!options.projectPath.empty()) files.push_back(options.projectPath);
  return files;
}

std::string DescriptorKey(const PackOptions& options) {
  // A template also empties the key, so no format descriptor is listed beside the template's file.
  return options.format == "none" || options.userTemplate ? "" : options.format;
}

TOwnOutputs OwnOutputs(const PackOptions& options) {
  return TOwnOutputs(options.output, DescriptorKey(options), options.projectPath);
}

}  // namespace tessarin
