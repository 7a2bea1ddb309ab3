#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessarin {

// One --apply request: ENTRY=EFFECT[:key=value]...
struct ApplyRequest {
  std::string entry;
  std::string effect;
  std::vector<std::pair<std::string, std::string>> settings;  // in the order given
};

// Splits the request text at the first "=" that is followed by one of
// effectNames and then ":" or the end, so entry names may hold "=" and ":";
// the settings are separated by ":" and split at their first "=". Nothing, with
// error set, when no known effect follows an "=" (the error names the text after
// the first "=" as the unknown effect) or a setting has no "=".
std::optional<ApplyRequest> ParseApplyRequest(const std::string& text, const std::vector<std::string>& effectNames,
                                              std::string& error);

}  // namespace tessarin
