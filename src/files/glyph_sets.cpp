#include "files/glyph_sets.h"

#include <algorithm>

namespace tessarin {

std::vector<RectPtr> GlyphSets(const TSheet& sheet) {
  std::vector<RectPtr> roots;
  for (const auto& entry : sheet.rectList) {
    const RectList& frames = entry->aList;
    if (frames.Count() == kGlyphFrames &&
        std::all_of(frames.begin(), frames.end(), [](const RectPtr& frame) { return frame->charW > 0; })) {
      roots.push_back(entry);
    }
  }
  return roots;
}

}  // namespace tessarin
