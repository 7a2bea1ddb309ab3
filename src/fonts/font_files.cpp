#include "fonts/font_files.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace tessarin {
namespace {

namespace fs = std::filesystem;

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct StrListDeleter {
  void operator()(FcStrList* list) const { FcStrListDone(list); }
};

// The font folders named in fontconfig's configuration. The configuration is
// read without building the font list, so the folders below them, which a scan
// finds by itself, are not in it.
std::vector<std::string> ConfiguredFolders() {
  std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfig());
  if (!config) return {};
  std::unique_ptr<FcStrList, StrListDeleter> dirs(FcConfigGetFontDirs(config.get()));
  std::vector<std::string> folders;
  if (!dirs) return folders;
  while (const FcChar8* dir = FcStrListNext(dirs.get())) folders.emplace_back(reinterpret_cast<const char*>(dir));
  return folders;
}

// True when path lies inside folder (both normal absolute paths), or is it.
bool IsWithin(const fs::path& path, const fs::path& folder) {
  const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

bool IsFontFile(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".ttf" || extension == ".otf";
}

}  // namespace

std::vector<std::string> SystemFontFolders() {
  // Folders are compared by their real paths, so that a link or a folder inside
  // another listed one does not make the same files appear twice in a scan.
  std::vector<fs::path> kept;
  for (const auto& folder : ConfiguredFolders()) {
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    if (error || !fs::is_directory(real, error)) continue;
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&real](const fs::path& k) { return IsWithin(k, real); }),
               kept.end());
    if (std::none_of(kept.begin(), kept.end(), [&real](const fs::path& k) { return IsWithin(real, k); })) {
      kept.push_back(real);
    }
  }
  return {kept.begin(), kept.end()};
}

std::vector<std::string> ListFontFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (it->is_regular_file(ignored) && IsFontFile(it->path())) files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void TFontFamilies::Add(const FontPtr& font) {
  if (font) families_[font->fname].push_back(font);
}

std::string TFontFamilies::NameAt(int position) const {
  if (position < 0 || position >= Count()) return "";
  return std::next(families_.begin(), position)->first;
}

std::vector<FontPtr> TFontFamilies::TypefacesAt(int position) const {
  if (position < 0 || position >= Count()) return {};
  return std::next(families_.begin(), position)->second;
}

}  // namespace tessarin
