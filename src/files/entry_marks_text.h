#pragma once

#include <string>
#include <vector>

#include "sheet/rect.h"

namespace tessarin {

// Whether any of the entries has a pivot or nine-slice data.
bool AnyEntryMarks(const std::vector<RectPtr>& entries);

// One line for each pivot and each nine-slice of the entries, naming the
// entry by its 0-based index: "pivot=INDEX,X,Y" (the shortest decimals that
// read back exactly) and "nine-slice=INDEX,LEFT,TOP,RIGHT,BOTTOM", followed by
// ",LEFT,TOP,RIGHT,BOTTOM" of the content padding when there is one.
std::string EntryMarksLines(const std::vector<RectPtr>& entries);

// Gives the entries the pivots and nine-slices that the text's "pivot=" and
// "nine-slice=" lines name; lines of an index past the entries are skipped.
// Throws TFileError at a line whose values are not of that form, or whose
// pixels are negative or beyond the largest picture side.
void ApplyEntryMarksLines(const std::string& text, const std::vector<RectPtr>& entries);

}  // namespace tessarin
