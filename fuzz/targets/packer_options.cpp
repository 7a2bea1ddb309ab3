// Parses any bytes as a packer command line: the arguments are the pieces
// between zero bytes. Each piece is also parsed as a --split, --attach and
// --apply request on its own, with the settings of a request given to its effect.
#include <string>
#include <vector>

#include "cli/apply_request.h"
#include "cli/pack_options.h"
#include "cli/set_request.h"
#include "effects/effect_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> pieces{"tessarin-pack"};
  pieces.emplace_back();
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      pieces.emplace_back();
    } else {
      pieces.back() += static_cast<char>(data[i]);
    }
  }
  std::string error;
  for (size_t i = 1; i < pieces.size(); ++i) {
    tessarin::ParseSplitRequest(pieces[i], error);
    tessarin::ParseAttachRequest(pieces[i], error);
    if (const auto apply = tessarin::ParseApplyRequest(pieces[i], tessarin::EffectNames(), error)) {
      const auto effect = tessarin::CreateEffect(apply->effect);
      for (const auto& [key, value] : apply->settings) effect->SetSetting(key, value);
    }
  }
  std::vector<const char*> argv;
  for (const auto& piece : pieces) argv.push_back(piece.c_str());
  tessarin::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  return 0;
}
