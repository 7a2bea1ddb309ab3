#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// One --split request: ENTRY=CWxCH[:separate].
struct SplitRequest {
  std::string entry;
  int cellWidth = 0;
  int cellHeight = 0;
  bool separate = false;  // independent cells instead of one set
};

// One --attach request: ROOT=FRAME[,FRAME]...
struct AttachRequest {
  std::string root;
  std::vector<std::string> frames;  // in the order given
};

// Splits the text at its last "=", so entry names may hold "=". Nothing, with
// error set, when the size is not two whole numbers joined by "x", something
// other than ":separate" follows it, or a size is below 1.
std::optional<SplitRequest> ParseSplitRequest(const std::string& text, std::string& error);

// Splits the text at its first "=" and the frames at ","; so the root's name
// cannot hold "=" and the frames' names cannot hold ",". Nothing, with error
// set, when there is no "=" or a name is empty.
std::optional<AttachRequest> ParseAttachRequest(const std::string& text, std::string& error);

}  // namespace tessarin
