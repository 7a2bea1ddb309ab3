#include "cli/apply_request.h"

#include <algorithm>

#include "effects/setting_text.h"

namespace tessarin {
namespace {

// Length of the effect name that starts at text[at] and ends at ":" or the end; 0 when none does.
size_t EffectNameAt(const std::string& text, size_t at, const std::vector<std::string>& effectNames) {
  for (const auto& name : effectNames) {
    const size_t end = at + name.size();
    if (text.compare(at, name.size(), name) == 0 && (end == text.size() || text[end] == ':')) return name.size();
  }
  return 0;
}

// Why no effect was found: the request has no "=", or the text after its first
// "=" (up to the next ":") names no effect.
std::string NoEffectError(const std::string& text, const std::vector<std::string>& effectNames) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos) return "Malformed --apply " + text + ": expected ENTRY=EFFECT[:key=value]...";
  const std::string named = text.substr(eq + 1, text.find(':', eq + 1) - eq - 1);
  return "Unknown effect in --apply " + text + ": " + named + "; effects: " + JoinNames(effectNames);
}

}  // namespace

std::optional<ApplyRequest> ParseApplyRequest(const std::string& text, const std::vector<std::string>& effectNames,
                                              std::string& error) {
  for (size_t eq = text.find('='); eq != std::string::npos; eq = text.find('=', eq + 1)) {
    const size_t nameLength = EffectNameAt(text, eq + 1, effectNames);
    if (nameLength == 0) continue;
    ApplyRequest request{text.substr(0, eq), text.substr(eq + 1, nameLength), {}};
    size_t at = eq + 1 + nameLength;
    while (at < text.size()) {
      const size_t next = std::min(text.find(':', at + 1), text.size());
      const std::string setting = text.substr(at + 1, next - at - 1);
      const size_t split = setting.find('=');
      if (split == std::string::npos) {
        error = "Setting without a value in --apply " + text + ": " + setting;
        return std::nullopt;
      }
      request.settings.emplace_back(setting.substr(0, split), setting.substr(split + 1));
      at = next;
    }
    return request;
  }
  error = NoEffectError(text, effectNames);
  return std::nullopt;
}

}  // namespace tessarin
