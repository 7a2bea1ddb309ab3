#pragma once

#include <optional>
#include <string>

#include "sheet/entry_marks.h"
#include "sheet/sheet.h"
#include "support/failable.h"

namespace tessarin {

struct PackOptions;

// "X,Y": two finite decimal fractions of the picture, which may lie outside 0..1.
TFailable<TPivot> ParsePivot(const std::string& text);

// One --pivot NAME=X,Y or --nine-slice NAME=LEFT,TOP,RIGHT,BOTTOM, split at
// the last "=", so that names may hold "=".
struct TPivotRequest {
  std::string entry;
  TPivot pivot;
};
struct TNineSliceRequest {
  std::string entry;
  TEdges borders;
};
TFailable<TPivotRequest> ParsePivotRequest(const std::string& text);
TFailable<TNineSliceRequest> ParseNineSliceRequest(const std::string& text);

// Gives the entries the --pivot and --nine-slice values in the order given,
// then --default-pivot to every entry without a pivot. The error text for a
// usage error (a malformed value, a name that matches no entry, borders that
// do not fit the picture), or nothing.
std::optional<std::string> ApplyMarkRequests(TSheet& sheet, const PackOptions& options);

}  // namespace tessarin
