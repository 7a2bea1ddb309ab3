#include "cli/pack_command.h"

#include <algorithm>
#include <sstream>

#include "cli/apply_request.h"
#include "cli/font_glyphs.h"
#include "cli/mark_requests.h"
#include "platform/input_paths.h"
#include "cli/output_files.h"
#include "cli/phase_timer.h"
#include "cli/progress_line.h"
#include "cli/project_settings.h"
#include "cli/set_commands.h"
#include "cli/unpack_command.h"
#include "cli/verify_command.h"
#include "cli/watch_command.h"
#include "effects/apply_effect.h"
#include "effects/effect_registry.h"
#include "effects/setting_text.h"
#include "files/atlas_entries.h"
#include "files/descriptor.h"
#include "files/project_file.h"
#include "files/export.h"
#include "files/kept_folders.h"
#include "pack/pack_run.h"
#include "pack/smallest_size.h"
#include "sheet/folder_files.h"
#include "sheet/named_sets.h"

namespace tessarin {
namespace {

// Adds every input to the sheet, each run of image files loaded on all cores;
// false after the first input that cannot be read.
bool AddInputs(TSheet& sheet, const std::vector<PackInput>& inputs, TProgressLine& progress, const TLoadAids& aids) {
  size_t done = 0;
  for (size_t i = 0; i < inputs.size();) {
    progress.Show(done, inputs.size());
    if (inputs[i].kind == PackInput::Kind::Project) {
      if (!OpenProjectFile(sheet, inputs[i++].path).complete) return false;
      ++done;
      continue;
    }
    if (inputs[i].kind == PackInput::Kind::Atlas) {
      if (!AddAtlasEntries(sheet, inputs[i++].path)) return false;
      ++done;
      continue;
    }
    std::vector<TImageFile> images;
    for (; i < inputs.size() && inputs[i].kind == PackInput::Kind::Image; ++i) {
      images.push_back({inputs[i].path, inputs[i].name});
    }
    bool added = true;
    sheet.LoadAll(images, [&](const RectPtr& entry) {
      progress.Show(++done, inputs.size());
      return added = entry != nullptr;
    }, aids);
    if (!added) return false;
  }
  progress.Clear();
  return true;
}

// The options with the export settings that the first project among the
// inputs keeps, read before anything is loaded, so that its outputs are known
// before any picture is.
PackOptions WithFirstProject(const PackOptions& given, const std::vector<PackInput>& inputs) {
  for (const auto& input : inputs) {
    if (input.kind != PackInput::Kind::Project) continue;
    return WithProjectSettings(given, ProjectSettingsOf(input.path).value_or(TExportSettings{}), input.path);
  }
  return given;
}

// The files that inputs name, so that no output is written over one.
void NoteRead(const std::vector<PackInput>& inputs, std::vector<std::string>& read) {
  for (const auto& input : inputs) read.push_back(input.path);
}

// Reads the folders a project keeps again and adds their pictures that no
// entry holds, that the project does not keep out and that are no outputs,
// after the project's entries; false
// after a folder or picture that cannot be read. folders gets every folder
// that was read, read every picture.
bool AddProjectFolders(TSheet& sheet, const PackOptions& options, const TOwnOutputs& outputs, Notices& notices,
                       const TLoadAids& aids, std::vector<std::string>& folders, std::vector<std::string>& read) {
  if (options.projectFolders.empty()) return true;
  std::string error;
  const auto expanded = ExpandInputs(options.projectFolders, options.scan, notices, error);
  if (!expanded) {
    notices.Notice(error, true);
    return false;
  }
  folders = expanded->folders;
  const std::vector<PackInput> pictures =
      WithoutOwnOutputs(WithoutExcluded(expanded->inputs, options.projectExcluded), {}, outputs);
  NoteRead(pictures, read);
  bool added = true;
  sheet.LoadAll(NewFolderFiles(sheet, pictures), [&added](const RectPtr& entry) {
    return added = entry != nullptr;
  }, aids);
  return added;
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

std::vector<std::string> UnpackedNames(const TSheet& sheet, const TAtlasLayout& layout) {
  std::vector<std::string> names;
  for (const auto& entry : sheet.rectList) {
    if (!layout.Find(*entry)) names.push_back(entry->name);
  }
  return names;
}

void TellNoSize(const TAtlasOptions& atlas, Notices& notices) {
  notices.Notice(NoSizeRefusal(atlas.maxSize), true);
}

// Packs the sheet itself at the size asked for, or with --size auto at the
// smallest that holds every entry, and lays it out as packed; nothing, after a
// notice, when no size does.
std::optional<TAtlasLayout> PackedSheetLayout(TSheet& sheet, const TAtlasOptions& atlas, Notices& notices) {
  if (!atlas.autoSize) {
    TAtlas packing = TAtlas::Create(atlas.size.width, atlas.size.height, atlas.spacing);
    Pack(sheet, packing);
    return SheetLayout(sheet, atlas.size);
  }
  const auto size = SmallestSize(sheet, atlas.spacing, atlas.maxSize);
  if (!size) {
    TellNoSize(atlas, notices);
    return std::nullopt;
  }
  return SheetLayout(sheet, *size);
}

// The atlas: the sheet packed as it is, or with trimming, aliases, extrusion,
// a border, pages or scaling, laid out from it with the sheet left as it was.
std::optional<TAtlasLayout> AtlasLayout(TSheet& sheet, const TAtlasOptions& atlas, Notices& notices) {
  if (atlas.PacksPicturesAsTheyAre()) return PackedSheetLayout(sheet, atlas, notices);
  std::optional<TAtlasLayout> layout = LayOut(sheet, atlas);
  if (!layout) TellNoSize(atlas, notices);
  return layout;
}

// Writes every output as one unit; the exit code when that was refused or failed.
// No output may be written over a file of read.
std::optional<int> WriteOutputs(const TSheet& sheet, const TAtlasLayout& layout, const PackOptions& options,
                                TPhaseTimer& timer, TRunMemory* memory, const std::vector<std::string>& read,
                                std::vector<std::string>& written) {
  const TExportRequest request{options.output,          DescriptorKey(options), options.projectPath,
                               options.premultiply,     SettingsToKeep(options), memory ? &memory->textures : nullptr,
                               read,                    options.quality,
                               options.userTemplate ? &*options.userTemplate : nullptr};
  const TExportResult result =
      WriteExport(sheet, layout, request, [&timer](const std::string& phase, std::optional<int64_t> summedMicros) {
        summedMicros ? timer.PrintSummed(phase, *summedMicros) : timer.Lap(phase);
      });
  Notices& notices = sheet.GetNotices();
  for (const auto& note : result.notes) notices.Notice(note, false);
  if (result.refusal) notices.Notice(*result.refusal, true);
  if (result.failure) notices.Notice(*result.failure, true);
  written = result.files;
  if (result.refusal) return kExitUsage;
  if (result.failure) return kExitOutput;
  return std::nullopt;
}

// At most this many unplaced entries are named in the summary line.
constexpr size_t kNamedUnpacked = 20;

// At most this many written files are named in the summary line.
constexpr size_t kNamedWritten = 8;

// The names joined: the first limit of them, and how many more, when there are more.
std::string NamesUpTo(const std::vector<std::string>& names, size_t limit) {
  if (names.size() <= limit) return JoinNames(names);
  const std::vector<std::string> named(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(limit));
  return JoinNames(named) + " and " + std::to_string(names.size() - limit) + " more";
}

std::string UnpackedList(const std::vector<std::string>& unpacked) {
  return " (" + NamesUpTo(unpacked, kNamedUnpacked) + ")";
}

std::string SizeText(TTextureSize size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

// The size chosen by --size auto, or the pages' sizes when there are several:
// each page's when they are few, else each size once, in order of first use,
// with how many pages have it, so that thousands of pages give a short line.
// Sizes are powers of two or the one largest size, so the groups stay few.
std::string PagesText(const TAtlasLayout& layout, const PackOptions& options) {
  if (layout.pages.size() == 1) return options.atlas.autoSize ? "texture " + SizeText(layout.pages[0].size) + ", " : "";
  constexpr size_t kListed = 8;
  std::vector<std::string> sizes;
  std::vector<std::pair<TTextureSize, size_t>> groups;
  for (const auto& page : layout.pages) {
    if (layout.pages.size() <= kListed) sizes.push_back(SizeText(page.size));
    auto group = std::find_if(groups.begin(), groups.end(), [&page](const auto& g) { return g.first == page.size; });
    if (group == groups.end()) group = groups.insert(groups.end(), {page.size, 0});
    ++group->second;
  }
  for (size_t g = 0; layout.pages.size() > kListed && g < std::min(groups.size(), kListed); ++g) {
    sizes.push_back(std::to_string(groups[g].second) + " of " + SizeText(groups[g].first));
  }
  if (layout.pages.size() > kListed && groups.size() > kListed) {
    sizes.push_back("and " + std::to_string(groups.size() - kListed) + " more sizes");
  }
  return std::to_string(layout.pages.size()) + " textures (" + JoinNames(sizes) + "), ";
}

std::string WrittenText(const PackOptions& options, const std::vector<std::string>& written) {
  if (options.dryRun) return "; dry run, no files written";
  return written.empty() ? "; no files written" : "; wrote " + NamesUpTo(written, kNamedWritten);
}

// The summary line; with --size auto or several pages it starts with their sizes.
std::string Summary(const TSheet& sheet, const TAtlasLayout& layout, const PackOptions& options,
                    const std::vector<std::string>& unpacked, const std::vector<std::string>& written) {
  const int entries = sheet.rectList.Count();
  const int packed = entries - static_cast<int>(unpacked.size());
  std::string line = PagesText(layout, options);
  line += std::to_string(entries) + (entries == 1 ? " entry, " : " entries, ") +
                     std::to_string(packed) + " packed, " + std::to_string(unpacked.size()) + " not packed";
  if (!unpacked.empty()) line += UnpackedList(unpacked);
  return line + WrittenText(options, written);
}

// Prints the loading phases: reading and decoding as summed over the threads that did them.
void PrintLoadTimes(TPhaseTimer& timer, const TLoadTimes& times) {
  timer.PrintSummed("read", times.read);
  timer.PrintSummed("decode", times.decode);
  timer.Lap("load");
}


// Adds the fonts' glyphs, makes the sets asked for, then those the names
// suggest (so an effect applied to a root reaches its frames), and applies the effects asked for;
// the exit code when one of them fails.
std::optional<int> PrepareSheet(TSheet& sheet, const PackOptions& options, Notices& notices, TPhaseTimer& timer) {
  if (!AddFontGlyphs(sheet, options, notices)) return kExitInput;
  if (!options.fonts.empty()) timer.Lap("fonts");
  for (const auto& request : options.setRequests) {
    if (auto setError = RunSetRequest(sheet, request)) {
      notices.Notice(*setError, true);
      return kExitUsage;
    }
  }
  if (options.detectSets) LinkNamedSets(FindNamedSets(sheet));
  for (const auto& text : options.applies) {
    if (auto applyError = Apply(sheet, text)) {
      notices.Notice(*applyError, true);
      return kExitUsage;
    }
  }
  if (!options.setRequests.empty() || options.detectSets || !options.applies.empty()) timer.Lap("sets and effects");
  if (auto markError = ApplyMarkRequests(sheet, options)) {
    notices.Notice(*markError, true);
    return kExitUsage;
  }
  return std::nullopt;
}

// A run that ended before packing.
TPackRun EndedWith(int exitCode) {
  TPackRun run;
  run.exitCode = exitCode;
  return run;
}

// Lays out the prepared sheet and writes the outputs, none over a file of
// read; the exit code and the summary.
TPackRun PackAndWrite(TSheet& sheet, const PackOptions& options, Notices& notices, TPhaseTimer& timer,
                      TRunMemory* memory, const std::vector<std::string>& read) {
  if (options.atlas.rotate && options.atlas.packer != TPacker::MaxRects) {
    notices.Notice("--rotate needs --packer maxrects: first fit places every picture as it is.", true);
    return EndedWith(kExitUsage);
  }
  if (!options.output.empty()) {
    if (const auto refusal =
            DescriptorRefusal(sheet, DescriptorKey(options), options.atlas.trim, options.atlas.rotate)) {
      notices.Notice(*refusal, true);
      return EndedWith(kExitUsage);
    }
  }
  if (const auto refusal = VerifyRefusal(options)) {
    notices.Notice(*refusal, true);
    return EndedWith(kExitUsage);
  }
  if (options.sortMode) SortSheet(sheet, *options.sortMode);
  TAtlasOptions atlas = options.atlas;
  atlas.turn = DescriptorTurn(DescriptorKey(options));
  const std::optional<TAtlasLayout> layout = AtlasLayout(sheet, atlas, notices);
  if (!layout) return EndedWith(kExitUnpacked);
  timer.Lap("pack");

  TPackRun run;
  std::optional<int> writeError =
      options.dryRun ? std::nullopt : WriteOutputs(sheet, *layout, options, timer, memory, read, run.written);
  // The outputs are read back before the run may report success.
  if (!writeError && options.verify && !options.dryRun) {
    writeError = VerifyOutputs(sheet, options, run.written, notices);
    timer.Lap("verify");
  }
  const auto unpacked = UnpackedNames(sheet, *layout);
  run.summary = Summary(sheet, *layout, options, unpacked, run.written);
  run.exitCode = writeError                                    ? *writeError
                 : unpacked.empty() || options.allowUnpacked ? kExitDone
                                                              : kExitUnpacked;
  return run;
}

}  // namespace

bool OutputsRepeat(const PackOptions& options, Notices& notices) {
  const auto repeated = RepeatedFile(OutputFiles(options));
  if (repeated) notices.Notice("Two outputs would be written to the same file: " + *repeated, true);
  return repeated.has_value();
}

TPackRun PackInputs(const PackOptions& given, const std::vector<PackInput>& expanded, Notices& runNotices,
                    const PackReporting& reporting, TRunMemory* memory) {
  std::ostringstream noTimings;
  TPhaseTimer timer(reporting.timings ? *reporting.timings : noTimings, reporting.timings != nullptr);
  TProgressLine notices(reporting.progress ? *reporting.progress : noTimings, runNotices,
                        reporting.progress != nullptr);
  TSheet sheet(notices);
  TLoadTimes loadTimes;
  const TLoadAids aids{&loadTimes, memory ? &memory->pictures : nullptr};
  const PackOptions options = WithFirstProject(given, expanded);
  const TOwnOutputs outputs = OwnOutputs(options);
  const std::vector<PackInput> inputs = WithoutOwnOutputs(expanded, options.inputs, outputs);
  std::vector<std::string> read = options.charFiles;
  for (const auto& font : options.fonts) read.push_back(font.path);
  NoteRead(inputs, read);
  bool added = AddInputs(sheet, inputs, notices, aids);
  std::vector<std::string> projectFolders;
  if (added) added = AddProjectFolders(sheet, options, outputs, notices, aids, projectFolders, read);
  PrintLoadTimes(timer, loadTimes);
  if (!added) return EndedWith(kExitInput);
  if (OutputsRepeat(options, notices)) return EndedWith(kExitUsage);
  if (const auto failed = PrepareSheet(sheet, options, notices, timer)) return EndedWith(*failed);
  TPackRun run = PackAndWrite(sheet, options, notices, timer, memory, read);
  run.folders = projectFolders;
  run.outputs = outputs;
  return run;
}

int RunPack(const PackOptions& given, Notices& notices, std::ostream& out, const PackReporting& reporting) {
  if (!given.unpack.empty()) return RunUnpack(given, notices, out);
  if (!given.verifyAtlas.empty()) return RunVerify(given, notices, out);
  if (given.watch) return WatchAndPack(given, notices, out, reporting);
  if (OutputsRepeat(given, notices)) return kExitUsage;
  std::string error;
  const auto expanded = ExpandInputs(given.inputs, given.scan, notices, error);
  if (!expanded) {
    notices.Notice(error, true);
    return kExitInput;
  }
  const TPackRun run = PackInputs(given, expanded->inputs, notices, reporting, nullptr);
  if (!given.quiet && !run.summary.empty()) out << run.summary << '\n';
  return run.exitCode;
}

}  // namespace tessarin
