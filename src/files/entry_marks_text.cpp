/*
 * Writes and reads the text lines that carry entries' pivots and nine-slices. Each entry is named
 * only by its index in the list passed in, so both directions must be given the entries in the
 * same order. EntryMarksLines emits one line per mark. ApplyEntryMarksLines splits each line after
 * '=' on commas, takes the first part as the index and hands the rest to ApplyPivot or
 * ApplyNineSlice.
 */
#include "files/entry_marks_text.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>

#include "files/file_error.h"
#include "platform/image_io.h"
#include "support/number_text.h"

namespace tessarin {
namespace {

constexpr std::string_view kPivotKey = "pivot=";
constexpr std::string_view kNineSliceKey = "nine-slice=";

// Each edge is preceded by a comma, so the text follows the index directly: edges 1,2,3,4 give
// ",1,2,3,4".
std::string EdgesText(const TEdges& edges) {
  return "," + std::to_string(edges.left) + "," + std::to_string(edges.top) + "," + std::to_string(edges.right) +
         "," + std::to_string(edges.bottom);
}

// The caller has already checked the count, so parts holds at least first + 4 items.
std::optional<TEdges> ReadEdges(const std::vector<std::string>& parts, size_t first) {
  int values[4];
  for (size_t i = 0; i < 4; ++i) {
    const auto value = ReadInteger(parts[first + i], 0, kMaxImageSide);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  return TEdges{values[0], values[1], values[2], values[3]};
}

// The line's marks applied to the entry the index names; false when the
// values are not of the key's form.
bool ApplyPivot(const std::vector<std::string>& values, TRect* entry) {
  if (values.size() != 2) return false;
  const auto x = ReadNumber(values[0]), y = ReadNumber(values[1]);
  if (!x || !y) return false;
  // entry is null for an index past the list, but the values are still checked, so a malformed
  // line throws even when it names no entry.
  if (entry) entry->pivot = TPivot{*x, *y};
  return true;
}

bool ApplyNineSlice(const std::vector<std::string>& values, TRect* entry) {
  if (values.size() != 4 && values.size() != 8) return false;
  const auto borders = ReadEdges(values, 0);
  const auto padding = values.size() == 8 ? ReadEdges(values, 4) : std::nullopt;
  if (!borders || (values.size() == 8 && !padding)) return false;
  if (entry) entry->nineSlice = TNineSlice{*borders, padding};
  return true;
}

}  // namespace

bool AnyEntryMarks(const std::vector<RectPtr>& entries) {
  return std::any_of(entries.begin(), entries.end(),
                     [](const RectPtr& entry) { return entry->pivot || entry->nineSlice; });
}

std::string EntryMarksLines(const std::vector<RectPtr>& entries) {
  std::string lines;
  for (size_t index = 0; index < entries.size(); ++index) {
    const TRect& entry = *entries[index];
    if (entry.pivot) {
      lines += std::string(kPivotKey) + std::to_string(index) + "," + ShortestText(entry.pivot->x) + "," +
               ShortestText(entry.pivot->y) + "\n";
    }
    // Entry 3 with borders 4,4,4,4 and no padding gives "nine-slice=3,4,4,4,4".
    if (entry.nineSlice) {
      lines += std::string(kNineSliceKey) + std::to_string(index) + EdgesText(entry.nineSlice->borders) +
               (entry.nineSlice->padding ? EdgesText(*entry.nineSlice->padding) : "") + "\n";
    }
  }
  return lines;
}

void ApplyEntryMarksLines(const std::string& text, const std::vector<RectPtr>& entries) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const bool pivot = line.starts_with(kPivotKey), nineSlice = line.starts_with(kNineSliceKey);
    if (!pivot && !nineSlice) continue;
    std::vector<std::string> values = CommaParts(line.substr(line.find('=') + 1));
    // The index is then removed, so values keeps only the mark's numbers: "pivot=2,0.5,1" leaves
    // index 2 and the values 0.5 and 1.
    const auto index = ReadInteger(values.front(), 0, std::numeric_limits<int>::max());
    values.erase(values.begin());
    TRect* entry = index && static_cast<size_t>(*index) < entries.size() ? entries[*index].get() : nullptr;
    // An unreadable index fails the line just as bad values do.
    const bool applied = index && (pivot ? ApplyPivot(values, entry) : ApplyNineSlice(values, entry));
    if (!applied) {
      throw TFileError("the entry setting " + line + " is not " +
                       (pivot ? "INDEX,X,Y" : "INDEX,LEFT,TOP,RIGHT,BOTTOM with pixels from 0 to " +
                                                  std::to_string(kMaxImageSide) + ", and as much padding or none"));
    }
  }
}

}  // namespace tessarin
