/*
 * Builds the one-line status texts for an entry by filling FormatText patterns with its name,
 * place, size and undo depth, each number given as decimal text. SelectionStatusText falls back to
 * HoverStatusText unless the entry still sits at the never-placed x, and OtherPageStatusText shows
 * the page counting from 1.
 */
#include "sheet/status_text.h"

#include "support/text_format.h"

namespace tessarin {
namespace {

// New entries are created at (-10, -10), so an entry whose x is still -10 is shown with "-,-" for
// its place.
constexpr int kNeverPlaced = -10;

std::string Number(long long value) { return std::to_string(value); }

}  // namespace

std::string HoverStatusText(const TRect& entry) {
  return FormatText("%s  -  X,Y: %s,%s  WxH: %s,%s  Undo: %s",
                    {entry.name, Number(entry.x), Number(entry.y), Number(entry.w), Number(entry.h),
                     Number(static_cast<long long>(entry.undo.size()))});
}

std::string SelectionStatusText(const TRect& entry) {
  if (entry.x != kNeverPlaced) return HoverStatusText(entry);
  return FormatText("%s  -  X,Y: -,-  WxH: %s,%s  Undo: %s",
                    {entry.name, Number(entry.w), Number(entry.h), Number(static_cast<long long>(entry.undo.size()))});
}

std::string OtherPageStatusText(const TRect& entry, int page, int x, int y) {
  // x and y are the place on that other page, not the entry's own x and y; page 0 is printed as
  // "Page 1".
  return FormatText("%s  -  Page %s  X,Y: %s,%s  WxH: %s,%s  Undo: %s",
                    {entry.name, Number(page + 1), Number(x), Number(y), Number(entry.w), Number(entry.h),
                     Number(static_cast<long long>(entry.undo.size()))});
}

}  // namespace tessarin
