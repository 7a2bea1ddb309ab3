#include "cli/pack_command.h"

#include <algorithm>
#include <sstream>
#include <thread>

#include "cli/apply_request.h"
#include "platform/input_paths.h"
#include "cli/output_files.h"
#include "cli/phase_timer.h"
#include "cli/progress_line.h"
#include "cli/set_commands.h"
#include "effects/apply_effect.h"
#include "effects/effect_registry.h"
#include "effects/setting_text.h"
#include "files/descriptor.h"
#include "files/project_file.h"
#include "files/texture_png.h"
#include "pack/pack_run.h"

namespace tessarin {
namespace {

// Adds every input to the sheet, each run of image files loaded on all cores;
// false after the first input that cannot be read.
bool AddInputs(TSheet& sheet, const std::vector<PackInput>& inputs, TProgressLine& progress, TLoadTimes& times) {
  size_t done = 0;
  for (size_t i = 0; i < inputs.size();) {
    progress.Show(done, inputs.size());
    if (inputs[i].kind == PackInput::Kind::Project) {
      if (!OpenProjectFile(sheet, inputs[i++].path).complete) return false;
      ++done;
      continue;
    }
    std::vector<std::string> images;
    for (; i < inputs.size() && inputs[i].kind == PackInput::Kind::Image; ++i) images.push_back(inputs[i].path);
    bool added = true;
    sheet.LoadAll(images, [&](const RectPtr& entry) {
      progress.Show(++done, inputs.size());
      return added = entry != nullptr;
    }, &times);
    if (!added) return false;
  }
  progress.Clear();
  return true;
}

// Gives the effect the request's settings; the error text for a usage error, or nothing.
std::optional<std::string> SetSettings(TFilter& effect, const ApplyRequest& request, const std::string& text) {
  const auto keys = effect.SettingKeys();
  for (const auto& [key, value] : request.settings) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      return "Unknown setting in --apply " + text + ": " + key + "; " + request.effect +
             " settings: " + (keys.empty() ? "none" : JoinNames(keys));
    }
    if (auto error = effect.SetSetting(key, value)) return "Bad setting in --apply " + text + ": " + *error;
  }
  return std::nullopt;
}

// Applies one --apply request; the error text for a usage error, or nothing.
std::optional<std::string> Apply(TSheet& sheet, const std::string& text) {
  std::string error;
  const auto request = ParseApplyRequest(text, EffectNames(), error);
  if (!request) return error;
  const RectPtr entry = sheet.FindName(request->entry);
  if (!entry) return "Unknown entry in --apply " + text + ": " + request->entry;
  auto effect = CreateEffect(request->effect);
  if (auto settingError = SetSettings(*effect, *request, text)) return settingError;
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

struct WrittenFiles {
  std::vector<std::string> files;  // in the order written
  bool failed = false;             // some file could not be written
};

// Writes every output; a failure does not keep the others from being written.
WrittenFiles WriteOutputs(const TSheet& sheet, const PackOptions& options, TPhaseTimer& timer) {
  WrittenFiles written;
  const auto record = [&written](bool done, const std::string& file) {
    if (done) written.files.push_back(file);
    else written.failed = true;
  };
  if (!options.output.empty()) {
    TPixmap texture = ComposeTexture(sheet, options.width, options.height);
    timer.Lap("compose");
    const std::optional<TEncodedPng> png = EncodeTexture(std::move(texture));
    timer.Lap("encode");
    record(WriteTextureFile(sheet, png, options.output), options.output);
    if (options.format != "none") {
      const std::string file = WriteDescriptor(sheet, DescriptorPath(options.output), options.format);
      record(!file.empty(), file);
    }
  }
  if (!options.projectPath.empty()) record(SaveProjectFile(sheet, options.projectPath).complete, options.projectPath);
  timer.Lap("write");
  return written;
}

std::string Summary(const TSheet& sheet, const std::vector<std::string>& unpacked,
                    const std::vector<std::string>& written) {
  const int entries = sheet.rectList.Count();
  const int packed = entries - static_cast<int>(unpacked.size());
  std::string line = std::to_string(entries) + (entries == 1 ? " entry, " : " entries, ") +
                     std::to_string(packed) + " packed, " + std::to_string(unpacked.size()) + " not packed";
  if (!unpacked.empty()) line += " (" + JoinNames(unpacked) + ")";
  line += written.empty() ? "; no files written" : "; wrote " + JoinNames(written);
  return line;
}

// Prints the loading phases: reading and decoding as summed over the threads that did them.
void PrintLoadTimes(TPhaseTimer& timer, const TLoadTimes& times) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::string threads = " (summed over " + std::to_string(cores) + " threads)";
  timer.Print("read", times.read, threads);
  timer.Print("decode", times.decode, threads);
  timer.Lap("load");
}

}  // namespace

int RunPack(const PackOptions& options, Notices& runNotices, std::ostream& out, const PackReporting& reporting) {
  std::ostringstream noTimings;
  TPhaseTimer timer(reporting.timings ? *reporting.timings : noTimings, reporting.timings != nullptr);
  TProgressLine notices(reporting.progress ? *reporting.progress : noTimings, runNotices,
                        reporting.progress != nullptr);
  if (const auto repeated = RepeatedFile(OutputFiles(options))) {
    notices.Notice("Two outputs would be written to the same file: " + *repeated, true);
    return kExitUsage;
  }
  std::string error;
  const auto inputs = ExpandInputs(options.inputs, error);
  if (!inputs) {
    notices.Notice(error, true);
    return kExitInput;
  }
  TSheet sheet(notices);
  TLoadTimes loadTimes;
  const bool added = AddInputs(sheet, *inputs, notices, loadTimes);
  PrintLoadTimes(timer, loadTimes);
  if (!added) return kExitInput;
  for (const auto& request : options.setRequests) {
    if (auto setError = RunSetRequest(sheet, request)) {
      notices.Notice(*setError, true);
      return kExitUsage;
    }
  }
  for (const auto& text : options.applies) {
    if (auto applyError = Apply(sheet, text)) {
      notices.Notice(*applyError, true);
      return kExitUsage;
    }
  }
  if (!options.setRequests.empty() || !options.applies.empty()) timer.Lap("sets and effects");
  if (options.sortMode) SortSheet(sheet, *options.sortMode);
  TAtlas atlas = TAtlas::Create(options.width, options.height, options.spacing);
  Pack(sheet, atlas);
  timer.Lap("pack");

  const WrittenFiles written = WriteOutputs(sheet, options, timer);
  const auto unpacked = UnpackedNames(sheet);
  if (!options.quiet) out << Summary(sheet, unpacked, written.files) << '\n';
  if (written.failed) return kExitOutput;
  return unpacked.empty() || options.allowUnpacked ? kExitDone : kExitUnpacked;
}

}  // namespace tessarin
