#pragma once

#include <set>
#include <string>
#include <vector>

#include "files/export_settings.h"
#include "platform/input_paths.h"

namespace tessarin {

// The files that exports of a texture write, whatever their spelling: the
// texture, its descriptor, a project, the pages of any count beside the
// texture (NAME-0.png, NAME-0.json, ...), so that pages an earlier export of
// more of them left count too, and the texture in every other texture file
// type (NAME.png beside NAME.webp), so that one written before the type
// changed counts too.
class TOwnOutputs {
 public:
  TOwnOutputs() = default;  // no files
  // texture is the path asked for (TexturePath gives the file); format a
  // descriptor key or empty; project a project file or empty.
  TOwnOutputs(const std::string& texture, const std::string& format, const std::string& project);
  // Whether path names one of those files, after following links.
  bool Holds(const std::string& path) const;

 private:
  std::set<std::string> files_;  // resolved
  std::string textureStem_;      // the texture's path, resolved, without its extension; empty: none
};

// The files that exports by these settings (kept by the project at projectFile) write.
TOwnOutputs ExportOutputs(const TExportSettings& settings, const std::string& projectFile);

// The inputs without the pictures that are outputs of earlier exports, so that
// a folder holding its own atlas never packs it again: those that outputs
// holds, that a texture writer marked as its own (kTextureSoftware) and that
// are not among given (files named on purpose). Any other picture at an
// output's path is a source: read, and so never written over.
std::vector<PackInput> WithoutOwnOutputs(std::vector<PackInput> inputs, const std::vector<std::string>& given,
                                         const TOwnOutputs& outputs);

}  // namespace tessarin
