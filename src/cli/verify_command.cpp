#include "cli/verify_command.h"

#include <map>
#include <set>

#include "cli/output_files.h"
#include "files/atlas_check.h"
#include "files/atlas_reader.h"
#include "files/file_error.h"
#include "files/texture_file.h"
#include "files/descriptor.h"
#include "platform/image_io.h"
#include "platform/input_paths.h"

namespace tessarin {
namespace {

using Sources = std::map<std::string, TPixmap>;

// The pictures of the inputs by entry name; nothing after a notice when one cannot be read.
std::optional<Sources> SourcePictures(const PackOptions& options, Notices& notices) {
  std::string error;
  const auto expanded = ExpandInputs(options.inputs, options.scan, notices, error);
  if (!expanded) {
    notices.Notice(error, true);
    return std::nullopt;
  }
  Sources sources;
  for (const auto& input : expanded->inputs) {
    // An engine draws a source's pixels as the file holds them, black included.
    const ImagePtr image = input.kind == PackInput::Kind::Image ? LoadImageAsIs(input.path) : nullptr;
    if (!image) {
      notices.Notice("Could not load: " + input.path + " (the sources of --verify are pictures and folders)", true);
      return std::nullopt;
    }
    sources[input.name] = image->Lock();
  }
  return sources;
}

// The name the format gives an entry: libGDX names a set's frames after their root and index.
std::string NameInAtlas(const TRect& entry, const std::string& key) {
  const RectPtr root = entry.Parent();
  if (key != "libgdx" || !root) return entry.name;
  int index = 1;
  for (const auto& frame : root->aList) {
    if (frame.get() == &entry) break;
    ++index;
  }
  return root->name + "_" + std::to_string(index);
}

Sources SheetPictures(const TSheet& sheet, const std::string& key) {
  Sources sources;
  for (const auto& entry : sheet.rectList) {
    if (entry->img) sources[NameInAtlas(*entry, key)] = entry->img->Lock();
  }
  return sources;
}

// The descriptors to read back: a JSON atlas's first page brings the others.
std::vector<std::string> WrittenDescriptors(const std::vector<std::string>& written, const PackOptions& options) {
  std::vector<std::string> descriptors;
  for (const auto& file : written) {
    if (file == options.projectPath || !IsAtlasDescriptorName(file)) continue;
    descriptors.push_back(file);
    if (DescriptorKey(options).starts_with("json")) break;
  }
  return descriptors;
}

}  // namespace

int RunVerify(const PackOptions& options, Notices& notices, std::ostream& out) {
  const auto sources = SourcePictures(options, notices);
  if (!sources) return kExitInput;
  TAtlasCheck check;
  try {
    check = CheckAtlas(options.verifyAtlas, *sources);
  } catch (const TFileError& error) {
    notices.Notice(error.what(), true);
    return kExitInput;
  }
  for (const auto& fault : check.faults) out << fault << '\n';
  if (!options.quiet) {
    out << options.verifyAtlas << ": " << check.frames << " frames on " << check.pages << (check.pages == 1 ? " page, " : " pages, ")
        << check.faults.size() << (check.faults.size() == 1 ? " fault" : " faults") << '\n';
  }
  return check.faults.empty() ? kExitDone : kExitFaults;
}

std::optional<std::string> VerifyRefusal(const PackOptions& options) {
  if (!options.verify || options.output.empty()) return std::nullopt;
  static const std::set<std::string> kReadable = {"json-hash", "json-array", "sparrow", "libgdx"};
  if (!kReadable.count(DescriptorKey(options))) {
    return "--verify reads back json-hash, json-array, sparrow and libgdx atlases, not " + options.format;
  }
  if (TextureFileTypeOf(TexturePath(options.output)) != TextureFileType::Png) {
    return "--verify reads back PNG textures, not " + TexturePath(options.output);
  }
  return std::nullopt;
}

std::optional<int> VerifyOutputs(const TSheet& sheet, const PackOptions& options,
                                 const std::vector<std::string>& written, Notices& notices) {
  // Scaled or premultiplied pictures differ from the sheet's by design: only their places are checked.
  const bool samePixels = options.atlas.scale == 1.0 && !options.premultiply;
  const Sources sources = samePixels ? SheetPictures(sheet, DescriptorKey(options)) : Sources{};
  size_t faults = 0;
  for (const auto& descriptor : WrittenDescriptors(written, options)) {
    try {
      for (const auto& fault : CheckAtlas(descriptor, sources).faults) {
        // Each page of a format that writes one descriptor per page holds only some sources.
        if (fault.starts_with("source ")) continue;
        notices.Notice(descriptor + ": " + fault, true);
        ++faults;
      }
    } catch (const TFileError& error) {
      notices.Notice(error.what(), true);
      return kExitFaults;
    }
  }
  if (faults == 0) return std::nullopt;
  return kExitFaults;
}

}  // namespace tessarin
