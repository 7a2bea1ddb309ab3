#include "cli/pack_command.h"

#include "cli/apply_request.h"
#include "cli/input_list.h"
#include "effects/apply_effect.h"
#include "effects/effect_registry.h"
#include "effects/setting_text.h"
#include "files/descriptor.h"
#include "files/project_file.h"
#include "files/texture_png.h"
#include "pack/pack_run.h"

namespace tessarin {
namespace {

// Adds every input to the sheet; false after the first that cannot be read.
bool AddInputs(TSheet& sheet, const std::vector<PackInput>& inputs) {
  for (const auto& input : inputs) {
    const bool added = input.kind == PackInput::Kind::Project ? OpenProjectFile(sheet, input.path).complete
                                                              : sheet.Load(input.path) != nullptr;
    if (!added) return false;
  }
  return true;
}

// Applies one --apply request; the error text for a usage error, or nothing.
std::optional<std::string> Apply(TSheet& sheet, const std::string& text) {
  std::string error;
  const auto request = ParseApplyRequest(text, EffectNames(), error);
  if (!request) return error + "; effects: " + JoinNames(EffectNames());
  const RectPtr entry = sheet.FindName(request->entry);
  if (!entry) return "Unknown entry in --apply " + text + ": " + request->entry;
  auto effect = CreateEffect(request->effect);
  for (const auto& [key, value] : request->settings) {
    if (auto settingError = effect->SetSetting(key, value)) return *settingError;
  }
  ApplyEffectTo(sheet, entry, *effect);
  return std::nullopt;
}

std::vector<std::string> UnpackedNames(const TSheet& sheet) {
  std::vector<std::string> names;
  for (const auto& entry : sheet.rectList) {
    if (!entry->packed) names.push_back(entry->name);
  }
  return names;
}

// The files written, or nothing when one of them could not be.
std::optional<std::vector<std::string>> WriteOutputs(const TSheet& sheet, const PackOptions& options) {
  std::vector<std::string> written;
  bool failed = false;
  if (!options.output.empty()) {
    if (WriteTexturePng(sheet, options.width, options.height, options.output)) written.push_back(options.output);
    else failed = true;
    if (options.format != "none") {
      const std::string file = WriteDescriptor(sheet, DescriptorPath(options.output), options.format);
      if (!file.empty()) written.push_back(file);
      else failed = true;
    }
  }
  if (!options.projectPath.empty()) {
    if (SaveProjectFile(sheet, options.projectPath).complete) written.push_back(options.projectPath);
    else failed = true;
  }
  if (failed) return std::nullopt;
  return written;
}

std::string Summary(const TSheet& sheet, const std::vector<std::string>& unpacked,
                    const std::vector<std::string>& written) {
  const int entries = sheet.rectList.Count();
  const int packed = entries - static_cast<int>(unpacked.size());
  std::string line = std::to_string(entries) + " entries, " + std::to_string(packed) + " packed, " +
                     std::to_string(unpacked.size()) + " not packed";
  if (!unpacked.empty()) line += " (" + JoinNames(unpacked) + ")";
  line += written.empty() ? "; no files written" : "; wrote " + JoinNames(written);
  return line;
}

}  // namespace

int RunPack(const PackOptions& options, Notices& notices, std::ostream& out) {
  std::string error;
  const auto inputs = ExpandInputs(options.inputs, error);
  if (!inputs) {
    notices.Notice(error, true);
    return kExitInput;
  }
  TSheet sheet(notices);
  if (!AddInputs(sheet, *inputs)) return kExitInput;
  for (const auto& text : options.applies) {
    if (auto applyError = Apply(sheet, text)) {
      notices.Notice(*applyError, true);
      return kExitUsage;
    }
  }
  if (options.sortMode) SortSheet(sheet, *options.sortMode);
  TAtlas atlas = TAtlas::Create(options.width, options.height, options.spacing);
  Pack(sheet, atlas);

  const auto written = WriteOutputs(sheet, options);
  if (!written) return kExitOutput;
  const auto unpacked = UnpackedNames(sheet);
  if (!options.quiet) out << Summary(sheet, unpacked, *written) << '\n';
  return unpacked.empty() || options.allowUnpacked ? kExitDone : kExitUnpacked;
}

}  // namespace tessarin
