#include "cli/unpack_command.h"

#include <filesystem>
#include <set>

#include "files/atlas_entries.h"
#include "files/project_file.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

// The frame's name as a file name: every character a file system may refuse
// or read as a folder made "_", so that no name leads outside the folder.
std::string SafeFileName(const std::string& name) {
  std::string safe = name;
  for (char& c : safe) {
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) {
      c = '_';
    }
  }
  if (safe.empty() || safe == "." || safe == "..") safe = "_" + safe;
  return safe;
}

// The first of NAME.png, NAME-2.png, ... that no other frame took.
std::string FreeFileName(const std::string& name, std::set<std::string>& taken) {
  std::string file = name + ".png";
  for (int n = 2; !taken.insert(file).second; ++n) file = name + "-" + std::to_string(n) + ".png";
  return file;
}

}  // namespace

int RunUnpack(const PackOptions& options, Notices& notices, std::ostream& out) {
  TSheet sheet(notices);
  if (!AddAtlasEntries(sheet, options.unpack)) return kExitInput;
  const std::filesystem::path folder = options.output;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    notices.Notice("Cannot create folder " + options.output + ": " + error.message(), true);
    return kExitOutput;
  }
  std::set<std::string> taken;
  for (const auto& entry : sheet.rectList) {
    const std::string file = (folder / FreeFileName(SafeFileName(entry->name), taken)).string();
    if (!WritePng(entry->img->Lock(), file, 5)) {
      notices.Notice("Cannot write " + file, true);
      return kExitOutput;
    }
    entry->file = file;
  }
  if (!options.projectPath.empty() && !SaveProjectFile(sheet, options.projectPath).complete) return kExitOutput;
  if (!options.quiet) out << "Unpacked " << sheet.rectList.Count() << " frames to " << options.output << '\n';
  return kExitDone;
}

}  // namespace tessarin
