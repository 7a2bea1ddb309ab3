/*
 * Parses the text of --split and --attach into requests without looking at the sheet; a malformed
 * one sets error and returns nothing.
 */
#include "cli/set_request.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "cli/cell_size.h"

namespace tessarin {
namespace {

constexpr std::string_view kSeparate = ":separate";

// The pieces of text between the separators, empty ones included.
std::vector<std::string> Pieces(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // Each separator found closes a piece and the search resumes just after it: "a,,b" gives "a",
  // "", "b".
  for (size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1) {
    pieces.emplace_back(text.substr(start, end - start));
  }
  // The tail after the last separator is always added, so text without one is a single piece and
  // empty text gives one empty piece.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace

std::optional<SplitRequest> ParseSplitRequest(const std::string& text, std::string& error) {
  const size_t eq = text.rfind('=');
  std::string_view size = eq == std::string::npos ? std::string_view() : std::string_view(text).substr(eq + 1);
  // The suffix is taken off before the size is parsed: "run=32x16:separate" leaves size "32x16".
  const bool separate = size.ends_with(kSeparate);
  if (separate) size.remove_suffix(kSeparate.size());
  const auto cell = ParseCellSize(size);
  // eq == 0 means an empty entry name, as in "=8x8".
  if (eq == 0 || !cell) {
    error = "Malformed --split " + text + ": expected ENTRY=CWxCH[:separate]";
    return std::nullopt;
  }
  if (cell->first < 1 || cell->second < 1) {
    error = "Cell size below 1 in --split " + text + ": " + std::string(size);
    return std::nullopt;
  }
  return SplitRequest{text.substr(0, eq), cell->first, cell->second, separate};
}

std::optional<AttachRequest> ParseAttachRequest(const std::string& text, std::string& error) {
  const size_t eq = text.find('=');
  // An empty root, or an empty frame from "root=", "a,,b" or a trailing comma, falls through to
  // the malformed error.
  if (eq != std::string::npos && eq > 0) {
    AttachRequest request{text.substr(0, eq), Pieces(std::string_view(text).substr(eq + 1), ',')};
    if (std::find(request.frames.begin(), request.frames.end(), "") == request.frames.end()) return request;
  }
  error = "Malformed --attach " + text + ": expected ROOT=FRAME[,FRAME]...";
  return std::nullopt;
}

}  // namespace tessarin
