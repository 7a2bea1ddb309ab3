/*
 * Parses --pivot and --nine-slice values and writes them onto the sheet's named entries.
 * NameAndValue splits off the entry name, then ParsePivot or ParseBorders reads the value.
 * ApplyPivot and ApplyNineSlice look the name up and set the mark. ApplyMarkRequests applies every
 * pivot, then every nine-slice, and returns the first error text. Entries changed before that
 * error keep their new marks, and --default-pivot is applied only when no request failed.
 */
#include "cli/mark_requests.h"

#include "cli/pack_options.h"
#include "platform/image_io.h"
#include "support/number_text.h"

namespace tessarin {
namespace {

// What a value looks like, for the messages that refuse one.
const std::string kPivotForm = "X,Y, fractions of the picture such as 0.5,1";
const std::string kBordersForm = "LEFT,TOP,RIGHT,BOTTOM, whole pixels from 0, such as 4,4,4,4";

// The text split at its last "=": the entry's name and the value.
TFailable<std::pair<std::string, std::string>> NameAndValue(const std::string& text, const std::string& form) {
  // The last "=" is used, so "a=b=0.5,1" names the entry "a=b"; an "=" at position 0 leaves no
  // name and fails.
  const size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals == 0) return TFailure{"expected NAME=" + form};
  return std::pair{text.substr(0, equals), text.substr(equals + 1)};
}

TFailable<TEdges> ParseBorders(const std::string& text) {
  const std::vector<std::string> parts = CommaParts(text);
  // Any count of parts other than four, such as "4,4,4", fails with the same message as a bad
  // number.
  if (parts.size() != 4) return TFailure{"expected " + kBordersForm};
  int values[4];
  for (size_t i = 0; i < 4; ++i) {
    // Each border must be a whole number from 0 to kMaxImageSide; one bad part fails the whole
    // value.
    const auto value = ReadInteger(parts[i], 0, kMaxImageSide);
    if (!value) return TFailure{"expected " + kBordersForm};
    values[i] = *value;
  }
  return TEdges{values[0], values[1], values[2], values[3]};
}

// Why the borders cannot stretch the entry's picture; empty when they fit it.
std::string BordersMisfit(const TEdges& borders, const TRect& entry) {
  const auto size = std::to_string(entry.w) + " x " + std::to_string(entry.h);
  // Borders that add up to exactly the picture's size are accepted: with a 10 x 10 entry, 5,0,5,0
  // fits and 6,0,5,0 does not.
  if (borders.left + borders.right > entry.w) {
    return "the left and right borders are wider than the picture (" + size + ")";
  }
  if (borders.top + borders.bottom > entry.h) {
    return "the top and bottom borders are higher than the picture (" + size + ")";
  }
  return "";
}

std::optional<std::string> ApplyPivot(TSheet& sheet, const std::string& text) {
  const auto request = ParsePivotRequest(text);
  if (!request) return "Malformed --pivot " + text + ": " + request.Reason();
  // The name is looked up only after the value parsed, so a malformed value is reported before an
  // unknown name.
  const RectPtr entry = sheet.FindName(request->entry);
  if (!entry) return "Unknown entry in --pivot " + text + ": " + request->entry;
  // A later --pivot for the same entry overwrites an earlier one.
  entry->pivot = request->pivot;
  return std::nullopt;
}

std::optional<std::string> ApplyNineSlice(TSheet& sheet, const std::string& text) {
  const auto request = ParseNineSliceRequest(text);
  if (!request) return "Malformed --nine-slice " + text + ": " + request.Reason();
  const RectPtr entry = sheet.FindName(request->entry);
  if (!entry) return "Unknown entry in --nine-slice " + text + ": " + request->entry;
  // The borders are checked against the entry's present w and h.
  if (const std::string misfit = BordersMisfit(request->borders, *entry); !misfit.empty()) {
    return "Bad --nine-slice " + text + ": " + misfit;
  }
  // Only the borders come from the command line; the second member of TNineSlice is left empty.
  entry->nineSlice = TNineSlice{request->borders, std::nullopt};
  return std::nullopt;
}

}  // namespace

TFailable<TPivot> ParsePivot(const std::string& text) {
  const std::vector<std::string> parts = CommaParts(text);
  // Both numbers are read only when there are exactly two parts; any other count leaves both
  // empty, and the value fails.
  const auto x = parts.size() == 2 ? ReadNumber(parts[0]) : std::nullopt;
  const auto y = parts.size() == 2 ? ReadNumber(parts[1]) : std::nullopt;
  if (!x || !y) return TFailure{"expected " + kPivotForm};
  return TPivot{*x, *y};
}

TFailable<TPivotRequest> ParsePivotRequest(const std::string& text) {
  const auto split = NameAndValue(text, kPivotForm);
  if (!split) return split.Failure();
  const auto pivot = ParsePivot(split->second);
  if (!pivot) return pivot.Failure();
  return TPivotRequest{split->first, *pivot};
}

TFailable<TNineSliceRequest> ParseNineSliceRequest(const std::string& text) {
  const auto split = NameAndValue(text, kBordersForm);
  if (!split) return split.Failure();
  const auto borders = ParseBorders(split->second);
  if (!borders) return borders.Failure();
  return TNineSliceRequest{split->first, *borders};
}

std::optional<std::string> ApplyMarkRequests(TSheet& sheet, const PackOptions& options) {
  // Each loop returns at the first error, so later requests are not applied and earlier ones stay
  // on the sheet.
  for (const auto& text : options.pivots) {
    if (auto error = ApplyPivot(sheet, text)) return error;
  }
  for (const auto& text : options.nineSlices) {
    if (auto error = ApplyNineSlice(sheet, text)) return error;
  }
  // This runs last, so an entry that already has a pivot, from --pivot or otherwise, keeps it.
  if (options.defaultPivot) {
    for (const auto& entry : sheet.rectList) {
      if (!entry->pivot) entry->pivot = options.defaultPivot;
    }
  }
  return std::nullopt;
}

}  // namespace tessarin
