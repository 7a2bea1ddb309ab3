#include "files/glyph_sets.h"

#include <algorithm>

namespace tessarin {

std::vector<RectPtr> GlyphSets(const TSheet& sheet) {
  std::vector<RectPtr> roots;
  for (const auto& entry : sheet.rectList) {
    const RectList& frames = entry->aList;
    const auto sameCell = [&entry](const RectPtr& frame) { return frame->w == entry->w && frame->h == entry->h; };
    const auto advances = [](const RectPtr& frame) { return frame->charW > 0; };
    if (frames.Count() == kGlyphFrames && std::all_of(frames.begin(), frames.end(), sameCell) &&
        (entry->charW > 0 || std::any_of(frames.begin(), frames.end(), advances))) {
      roots.push_back(entry);
    }
  }
  return roots;
}

}  // namespace tessarin
