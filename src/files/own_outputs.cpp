/*
 * Recognises the files the program itself writes (the texture, its descriptor, the project file
 * and numbered page textures), so that packing does not read its own output back as input.
 * TOwnOutputs resolves each path once and matches candidates by resolved path or by the texture's
 * stem. WithoutOwnOutputs drops an image input only when the user did not name it, TOwnOutputs
 * holds it, and its PNG software tag equals kTextureSoftware.
 */
#include "files/own_outputs.h"

#include <algorithm>
#include <cctype>

#include "files/descriptor.h"
#include "files/texture_file.h"
#include "files/texture_png.h"
#include "platform/image_io.h"
#include "platform/paths.h"
#include "platform/resolved_path.h"

namespace tessarin {

TOwnOutputs::TOwnOutputs(const std::string& texture, const std::string& format, const std::string& project) {
  if (!texture.empty()) {
    files_.insert(ResolvedFile(TexturePath(texture)));
    if (!format.empty()) files_.insert(ResolvedFile(DescriptorFileForPng(texture, format)));
    // The stem keeps the directory, so only files beside the texture can match it.
    textureStem_ = StripExtension(ResolvedFile(TexturePath(texture)));
  }
  if (!project.empty()) files_.insert(ResolvedFile(project));
}

bool TOwnOutputs::Holds(const std::string& path) const {
  const std::string file = ResolvedFile(path);
  if (files_.count(file) > 0) return true;
  if (textureStem_.empty()) return false;
  // The same stem with any texture file type counts, so "out.webp" matches a texture "out.png".
  if (StripExtension(file) == textureStem_ && TextureFileTypeOf(file)) return true;
  const std::string pageStem = textureStem_ + "-";
  if (!file.starts_with(pageStem)) return false;
  // Page files are the stem, a dash and digits: "out-2.png" matches, while "out-.png" and
  // "out-a.png" do not.
  const std::string page = StripExtension(file).substr(pageStem.size());
  return !page.empty() && std::all_of(page.begin(), page.end(), [](unsigned char c) { return std::isdigit(c); });
}

TOwnOutputs ExportOutputs(const TExportSettings& settings, const std::string& projectFile) {
  // With no output path, the program owns no files.
  if (settings.output.empty()) return {};
  const std::string format = settings.format == "none" ? "" : settings.format;
  return TOwnOutputs(OutputOfProject(settings.output, projectFile), format, "");
}

std::vector<PackInput> WithoutOwnOutputs(std::vector<PackInput> inputs, const std::vector<std::string>& given,
                                         const TOwnOutputs& outputs) {
  std::set<std::string> named;
  for (const auto& path : given) named.insert(ResolvedFile(path));
  // Files the user named directly stay in the inputs even when they look like outputs.
  std::erase_if(inputs, [&](const PackInput& input) {
    return input.kind == PackInput::Kind::Image && !named.count(ResolvedFile(input.path)) &&
           outputs.Holds(input.path) && PngSoftware(input.path) == kTextureSoftware;
  });
  return inputs;
}

}  // namespace tessarin
