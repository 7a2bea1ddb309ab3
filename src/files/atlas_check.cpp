/*
 * Checks an atlas against source pictures. It reads the descriptor and its pages, then collects
 * faults in a fixed order into one TAtlasCheck: frames outside their page, overlaps, pixel
 * differences from sources, and animation members that name no frame. Read failures are rethrown
 * with the atlas path in front.
 */
#include "files/atlas_check.h"

#include <set>

#include "files/atlas_faults.h"
#include "files/atlas_pictures.h"
#include "files/atlas_reader.h"
#include "files/file_error.h"

namespace tessarin {
namespace {

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Frames that lie inside their page, drawn whole and compared with their sources.
std::vector<std::string> PictureFaults(const TAtlasDescriptor& atlas, const std::vector<TPixmap>& pages,
                                       const std::map<std::string, TPixmap>& sources) {
  std::vector<std::string> faults;
  std::set<std::string> framed;
  const std::vector<TTextureSize> sizes = PageSizes(pages);
  for (const auto& frame : atlas.frames) {
    framed.insert(frame.name);
    const auto source = sources.find(frame.name);
    // A frame is skipped when no source has its name, or when it lies outside its page.
    // WholePicture needs the frame to lie on its page, and CheckAtlas already reports the outside
    // fault.
    if (source == sources.end() || !OutsideFaults({{}, {frame}, {}, {}}, sizes).empty()) continue;
    const TPixmap whole = WholePicture(frame, pages[static_cast<size_t>(frame.page)]);
    if (auto fault = PictureFault(frame.name, whole, source->second)) faults.push_back(*fault);
  }
  for (const auto& [name, pixels] : sources) {
    // Frames are marked even when they are skipped, so a source counts as unframed only when no
    // frame at all has its name.
    if (!framed.count(name)) faults.push_back("source \"" + name + "\" has no frame in the atlas");
  }
  return faults;
}

}  // namespace

TAtlasCheck CheckAtlas(const std::string& path, const std::map<std::string, TPixmap>& sources) {
  try {
    const TAtlasDescriptor atlas = ReadAtlasDescriptor(path);
    const std::vector<TPixmap> pages = LoadAtlasPages(atlas, path);
    TAtlasCheck check{atlas.frames.size(), pages.size(), OutsideFaults(atlas, PageSizes(pages))};
    Append(check.faults, OverlapFaults(atlas));
    Append(check.faults, PictureFaults(atlas, pages, sources));
    Append(check.faults, SetFaults(atlas));
    return check;
  } catch (const TFileError& error) {
    throw TFileError("Cannot read atlas " + path + ": " + error.what());
  }
}

}  // namespace tessarin
