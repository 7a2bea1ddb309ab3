#include "files/export.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>

#include "files/descriptor.h"
#include "files/project_file.h"
#include "files/texture_png.h"
#include "platform/file_batch.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// The file a path names: absolute, with its symbolic links followed, also a
// last one whose target does not exist yet (writing through it creates that).
fs::path ResolvedFile(const std::string& path) {
  std::error_code error;
  fs::path file = fs::absolute(path, error);
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(file, error)); ++hops) {
    const fs::path target = fs::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  fs::path resolved = fs::weakly_canonical(file, error);
  return error ? file.lexically_normal() : resolved;
}

// Everything an export writes, prepared before anything is.
struct TPreparedExport {
  std::vector<std::string> textures;  // one per page; none without a texture path
  TDescriptorDocument descriptor;
  std::vector<std::string> Files(const TExportRequest& request) const {
    std::vector<std::string> files = textures;
    for (const auto& output : descriptor.outputs) files.push_back(output.file);
    if (!request.project.empty()) files.push_back(request.project);
    return files;
  }
};

std::optional<std::string> Refusal(const TSheet& sheet, const TAtlasLayout& layout, const TExportRequest& request,
                                   TPreparedExport& prepared) {
  if (!request.texture.empty() && !request.format.empty()) {
    if (!IsDescriptorFormat(request.format)) return "Error: Format not found.";
    if (auto refusal = DescriptorRefusal(sheet, request.format, layout.trimmed)) return refusal;
    prepared.descriptor =
        DescriptorDocument(sheet, layout, TexturePath(request.texture), request.format, request.premultiply);
    if (prepared.descriptor.refusal) return prepared.descriptor.refusal;
  }
  if (!request.project.empty()) {
    if (auto refusal = ProjectRefusal(sheet)) return "Save Failed: " + *refusal;
  }
  if (const auto repeated = RepeatedFile(prepared.Files(request))) {
    return "Two outputs would be written to the same file: " + *repeated;
  }
  return std::nullopt;
}

// The message of a failed file: what it was, its path and the system's reason.
std::string FailureText(const TPreparedExport& prepared, const TExportRequest& request, const TFileBatch& batch) {
  const std::string& file = batch.FailedFile();
  std::string what = "Error saving descriptor: ";
  if (std::find(prepared.textures.begin(), prepared.textures.end(), file) != prepared.textures.end()) {
    what = "Error saving image: ";
  }
  if (file == request.project) what = "Error saving project: ";
  // Only a rename that fails after others succeeded (a target that became a
  // folder meanwhile) leaves some files new.
  const char* outcome = batch.Replaced() ? "; the files before it were replaced." : "; no file was changed.";
  return what + file + ": " + batch.Failure() + outcome;
}

// The page's texture, composed and encoded.
std::optional<TEncodedPng> PageTexture(const TSheet& sheet, const TAtlasLayout& layout, size_t page,
                                       const TExportRequest& request, const ExportPhase& phase) {
  TPngBandMemory* memory = nullptr;
  if (request.encodedPages) {
    request.encodedPages->resize(layout.pages.size());
    memory = &(*request.encodedPages)[page];
  }
  std::atomic<int64_t> composeMicros = 0;
  std::optional<TEncodedPng> png =
      EncodePage(layout.pages[page], layout.extrude, TextureFormat(sheet), request.premultiply, memory, &composeMicros);
  if (phase) {
    phase("compose", composeMicros.load());
    phase("encode", std::nullopt);
  }
  return png;
}

void Stage(TFileBatch& batch, const TSheet& sheet, const TAtlasLayout& layout, const TExportRequest& request,
           const TPreparedExport& prepared, const ExportPhase& phase) {
  for (size_t page = 0; page < prepared.textures.size(); ++page) {
    // Add writes the file at once, so only one page is held in memory at a time.
    const std::optional<TEncodedPng> png = PageTexture(sheet, layout, page, request, phase);
    batch.Add(prepared.textures[page], [&png](std::ostream& out) { return png && png->WriteTo(out); });
  }
  for (const auto& output : prepared.descriptor.outputs) batch.Add(output.file, output.bytes);
  if (!request.project.empty()) {
    batch.Add(request.project,
              [&](std::ostream& out) { return WriteProjectRecords(sheet, out, request.projectSettings); });
  }
}

std::string LeftOutNote(const std::string& file, int leftOut) {
  return "Left out of " + file + ": " + std::to_string(leftOut) + (leftOut == 1 ? " entry" : " entries") +
         " that " + (leftOut == 1 ? "is" : "are") + " not packed.";
}

// Tells the user what a command of the application did not do, and why.
TExportOutcome Told(const TSheet& sheet, TExportOutcome outcome) {
  const TExportResult& result = outcome.result;
  if (result.refusal) sheet.GetNotices().Notice(*result.refusal, true);
  if (result.failure) sheet.GetNotices().Notice(*result.failure, true);
  for (const auto& note : result.notes) sheet.GetNotices().Notice(note, false);
  return outcome;
}

}  // namespace

std::optional<std::string> RepeatedFile(const std::vector<std::string>& files) {
  std::set<fs::path> seen;
  for (const auto& file : files) {
    if (!seen.insert(ResolvedFile(file)).second) return file;
  }
  return std::nullopt;
}

TExportResult WriteExport(const TSheet& sheet, const TAtlasLayout& layout, const TExportRequest& request,
                          const ExportPhase& phase) {
  TPreparedExport prepared;
  if (!request.texture.empty()) prepared.textures = PageTexturePaths(TexturePath(request.texture), layout.pages.size());
  TExportResult result;
  if ((result.refusal = Refusal(sheet, layout, request, prepared))) return result;
  TFileBatch batch;
  Stage(batch, sheet, layout, request, prepared, phase);
  if (!batch.Commit()) {
    result.failure = FailureText(prepared, request, batch);
  } else {
    result.files = prepared.Files(request);
    if (prepared.descriptor.leftOut > 0) {
      result.notes.push_back(LeftOutNote(prepared.descriptor.outputs.front().file, prepared.descriptor.leftOut));
    }
  }
  if (phase) phase("write", std::nullopt);
  return result;
}

std::string NoSizeRefusal(int maxSide) {
  const std::string side = std::to_string(maxSide);
  return "No texture up to " + side + " x " + side + " holds every entry; nothing was written.";
}

std::optional<TAtlasLayout> ExportLayout(const TSheet& sheet, const TAtlasOptions& atlas) {
  if (atlas.PacksPicturesAsTheyAre() && !atlas.autoSize) return SheetLayout(sheet, atlas.size);
  return LayOut(sheet, atlas);
}

TExportOutcome ExportTo(const TSheet& sheet, const TExportSettings& settings, const std::string& path,
                        const std::string& format) {
  const std::optional<TAtlasLayout> layout = ExportLayout(sheet, settings.atlas);
  TExportOutcome outcome{{}, path, format};
  if (!layout) {
    outcome.result.refusal = NoSizeRefusal(settings.atlas.maxSize);
  } else {
    outcome.result = WriteExport(sheet, *layout, {path, format == "none" ? "" : format, "", settings.premultiply});
  }
  return Told(sheet, outcome);
}

TExportOutcome ExportAsSet(const TSheet& sheet, const TExportSettings& settings, const std::string& projectFile) {
  return ExportTo(sheet, settings, OutputOfProject(settings.output, projectFile), settings.format);
}

TExportOutcome SaveTextureTo(const TSheet& sheet, TTextureSize size, const std::string& path) {
  return Told(sheet, {WriteExport(sheet, SheetLayout(sheet, size), {path, "", ""}), path, ""});
}

}  // namespace tessarin
