#include "files/libgdx_atlas.h"

#include "files/descriptor_entries.h"
#include "files/frame_marks.h"
#include "support/text_format.h"

namespace tessarin {
namespace {

std::string Number(int value) { return std::to_string(value); }

// The page header; a blank line is how the format starts a page.
std::string Page(const TDescriptorInput& input, const TDescriptorPage& page) {
  return FormatText("\n%s\nsize: %s, %s\nformat: RGBA8888\nfilter: Nearest, Nearest\nrepeat: none\n",
                    {input.check.File(page.textureName), Number(page.size.width), Number(page.size.height)}) +
         (input.premultiplied ? "pma: true\n" : "");
}

// The region's name and index: a set's members go by the root's name.
std::pair<std::string, int> NameAndIndex(const TListedEntry& listed) {
  if (const RectPtr root = listed.entry->Parent()) return {root->name, listed.frame};
  return {listed.entry->name, listed.entry->aList.Count() > 0 ? 0 : -1};
}

// libGDX lists edges left, right, top, bottom.
std::string EdgesLine(const char* key, const TEdges& edges) {
  return FormatText("  %s: %s, %s, %s, %s\n",
                    {key, Number(edges.left), Number(edges.right), Number(edges.top), Number(edges.bottom)});
}

// A NinePatch made from a region stretches the region as it lies in the
// texture, so its splits and padding are measured from the placed part.
std::string NinePatchLines(const TListedEntry& listed) {
  const TFrameMarks marks = FrameMarks(*listed.entry, *listed.placed);
  if (!marks.borders) return "";
  std::string lines = EdgesLine("split", InsidePlacedPart(*marks.borders, *listed.placed));
  if (marks.padding) lines += EdgesLine("pad", InsidePlacedPart(*marks.padding, *listed.placed));
  return lines;
}

// libGDX measures a trimmed region's offset from the bottom-left corner of the
// whole picture; a turned region's size is the picture's own, as it lies upright.
std::string Region(const TListedEntry& listed, const TTextCheck& check) {
  const auto [name, index] = NameAndIndex(listed);
  const TPlacedFrame& placed = *listed.placed;
  const int bottom = placed.sourceH - placed.offsetY - placed.h;
  return FormatText("%s\n  rotate: %s\n  xy: %s, %s\n  size: %s, %s\n",
                    {check.Name(name), placed.turned ? "true" : "false", Number(placed.x), Number(placed.y),
                     Number(placed.w), Number(placed.h)}) +
         NinePatchLines(listed) +
         FormatText("  orig: %s, %s\n  offset: %s, %s\n  index: %s\n",
                    {Number(placed.sourceW), Number(placed.sourceH), Number(placed.offsetX), Number(bottom),
                     Number(index)});
}

}  // namespace

TDescriptorDocument LibGdxDocument(const TDescriptorInput& input) {
  std::string bytes;
  for (size_t page = 0; page < input.pages.size(); ++page) {
    bytes += Page(input, input.pages[page]);
    for (const auto& entry : input.entries.pages[page].placed) bytes += Region(entry, input.check);
  }
  return {{{input.file, bytes}}, input.pages.empty() ? 0 : input.entries.leftOut, {}};
}

}  // namespace tessarin
