/*
 * Produces fault lines for an atlas descriptor: frames outside their page, overlapping areas on
 * one page, animation members that name missing frames, and the first pixel where a drawn frame
 * differs from its source. Every area test uses CoveredW and CoveredH, so a turned frame is
 * measured by the space it takes on the page. Each function stands alone.
 */
#include "files/atlas_faults.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <unordered_set>

namespace tessarin {
namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string Hex(uint32_t argb) {
  char text[12];
  // '#', eight hex digits and the terminator need 10 bytes, so 12 holds any 32-bit value.
  std::snprintf(text, sizeof text, "#%08X", argb);
  return text;
}

bool SameArea(const TAtlasFrame& a, const TAtlasFrame& b) {
  return a.x == b.x && a.y == b.y && a.CoveredW() == b.CoveredW() && a.CoveredH() == b.CoveredH();
}

bool Overlap(const TAtlasFrame& a, const TAtlasFrame& b) {
  return a.x < b.x + b.CoveredW() && b.x < a.x + a.CoveredW() && a.y < b.y + b.CoveredH() &&
         b.y < a.y + a.CoveredH();
}

}  // namespace

std::vector<std::string> OutsideFaults(const TAtlasDescriptor& atlas, const std::vector<TTextureSize>& pages) {
  std::vector<std::string> faults;
  for (const auto& frame : atlas.frames) {
    // A negative or too-large page index leaves the page at 0 x 0, and the frame is reported as
    // outside.
    const bool paged = frame.page >= 0 && static_cast<size_t>(frame.page) < pages.size();
    const TTextureSize page = paged ? pages[static_cast<size_t>(frame.page)] : TTextureSize{};
    // In 64 bits, so that values near the largest int cannot wrap round inside.
    if (paged && int64_t{frame.x} + frame.CoveredW() <= page.width &&
        int64_t{frame.y} + frame.CoveredH() <= page.height) {
      continue;
    }
    faults.push_back("frame " + Quoted(frame.name) + " lies outside its page: " + std::to_string(frame.x) + ", " +
                     std::to_string(frame.y) + ", " + std::to_string(frame.CoveredW()) + " x " +
                     std::to_string(frame.CoveredH()) + " on a " + std::to_string(page.width) + " x " +
                     std::to_string(page.height) + " page");
  }
  return faults;
}

std::vector<std::string> OverlapFaults(const TAtlasDescriptor& atlas) {
  std::vector<const TAtlasFrame*> byPlace;
  for (const auto& frame : atlas.frames) byPlace.push_back(&frame);
  std::sort(byPlace.begin(), byPlace.end(),
            [](const TAtlasFrame* a, const TAtlasFrame* b) { return std::tie(a->page, a->x) < std::tie(b->page, b->x); });
  std::vector<std::string> faults;
  // Sorted by page and left edge, each frame meets only those that start before its right edge.
  for (size_t i = 0; i < byPlace.size(); ++i) {
    const TAtlasFrame& a = *byPlace[i];
    // The inner scan stops at the first frame on another page, or at the first frame starting at
    // or past a's right edge. No later frame can overlap a, because x only grows. For example, a
    // at x 0 with width 16 is compared only with frames whose x is below 16.
    for (size_t j = i + 1; j < byPlace.size() && byPlace[j]->page == a.page && byPlace[j]->x < a.x + a.CoveredW(); ++j) {
      const TAtlasFrame& b = *byPlace[j];
      if (Overlap(a, b) && !SameArea(a, b)) faults.push_back("frames " + Quoted(a.name) + " and " + Quoted(b.name) + " overlap");
    }
  }
  return faults;
}

std::vector<std::string> SetFaults(const TAtlasDescriptor& atlas) {
  std::unordered_set<std::string> names;
  for (const auto& frame : atlas.frames) names.insert(frame.name);
  std::vector<std::string> faults;
  for (const auto& set : atlas.sets) {
    for (const auto& member : set.members) {
      // Each missing member gives its own line, so a name repeated in a set is reported once per
      // repeat.
      if (!names.count(member)) faults.push_back("set " + Quoted(set.name) + " names a missing frame " + Quoted(member));
    }
  }
  return faults;
}

std::optional<std::string> PictureFault(const std::string& name, const TPixmap& drawn, const TPixmap& source) {
  // Sizes are compared first, so the pixel loop can read both pixmaps at the same coordinates.
  if (drawn.Width() != source.Width() || drawn.Height() != source.Height()) {
    return "frame " + Quoted(name) + " is " + std::to_string(drawn.Width()) + " x " + std::to_string(drawn.Height()) +
           ", its source " + std::to_string(source.Width()) + " x " + std::to_string(source.Height());
  }
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      const uint32_t got = drawn.ReadPixel(x, y), want = source.ReadPixel(x, y);
      // Rows are scanned from top to bottom, and only the first differing pixel is reported.
      if (got == want || (AlphaOf(got) == 0 && AlphaOf(want) == 0)) continue;
      return "frame " + Quoted(name) + " differs from its source at " + std::to_string(x) + ", " + std::to_string(y) +
             ": " + Hex(got) + " where the source has " + Hex(want);
    }
  }
  return std::nullopt;
}

}  // namespace tessarin
