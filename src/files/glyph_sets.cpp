/*
 * Finds which roots of a sheet head glyph sets, judging marked roots by their marks and unmarked
 * roots by the count and size of their frames.
 */
#include "files/glyph_sets.h"

#include <algorithm>

namespace tessarin {

namespace {

bool IsMarkedSet(const TRect& root) {
  const auto marked = [](const RectPtr& frame) { return frame->glyph.has_value(); };
  // The root must have no parent and every frame a mark; a root with no frames passes all_of.
  return root.glyph && !root.Parent() && std::all_of(root.aList.begin(), root.aList.end(), marked);
}

bool IsCellSet(const TRect& root) {
  const RectList& frames = root.aList;
  const auto sameCell = [&root](const RectPtr& frame) { return frame->w == root.w && frame->h == root.h; };
  const auto advances = [](const RectPtr& frame) { return frame->charW > 0; };
  // Exactly kGlyphFrames frames, each of the root's width and height, with at least one positive
  // advance on the root or a frame.
  return frames.Count() == kGlyphFrames && std::all_of(frames.begin(), frames.end(), sameCell) &&
         (root.charW > 0 || std::any_of(frames.begin(), frames.end(), advances));
}

}  // namespace

std::vector<RectPtr> GlyphSets(const TSheet& sheet) {
  std::vector<RectPtr> roots;
  for (const auto& entry : sheet.rectList) {
    // A marked entry is judged only as a marked set, an unmarked one only by its cells.
    if (entry->glyph ? IsMarkedSet(*entry) : IsCellSet(*entry)) roots.push_back(entry);
  }
  return roots;
}

}  // namespace tessarin
