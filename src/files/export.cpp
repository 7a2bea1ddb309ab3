/*
 * Runs an export of textures, descriptor and project as one unit. WriteExport works out the page
 * texture paths. Refusal then checks every reason to write nothing and builds the descriptor in
 * memory. Stage queues each texture encoder, descriptor file and project writer in a TFileBatch,
 * and Commit puts them all in place; a failure becomes a message naming the file. ExportTo,
 * ExportAsSet and SaveTextureTo pick the layout and request and pass the outcome through Told.
 */
#include "files/export.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>

#include "files/descriptor.h"
#include "files/project_file.h"
#include "files/texture_file.h"
#include "files/texture_png.h"
#include "files/texture_webp.h"
#include "platform/file_batch.h"
#include "platform/paths.h"
#include "platform/resolved_path.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// Everything an export writes, prepared before anything is.
struct TPreparedExport {
  std::vector<std::string> textures;  // one per page; none without a texture path
  TDescriptorDocument descriptor;
  // Every path the export writes, in the order TExportResult.files reports them. The repeat and
  // input checks run over this list, so it is only complete once Refusal has built the descriptor.
  std::vector<std::string> Files(const TExportRequest& request) const {
    std::vector<std::string> files = textures;
    for (const auto& output : descriptor.outputs) files.push_back(output.file);
    if (!request.project.empty()) files.push_back(request.project);
    return files;
  }
};

// Why the path asked for cannot take a texture: it names a folder, or a file
// whose name has no texture extension, which a texture would replace.
std::optional<std::string> TextureRefusal(const std::string& requested) {
  std::error_code error;
  const std::string texture = TexturePath(requested);
  // A trailing slash, an existing folder or a texture path with no file name all count as a
  // folder.
  if (requested.ends_with('/') || fs::is_directory(requested, error) || BaseName(texture).empty()) {
    return "The texture path names a folder, not a file: " + requested + " (give a file such as atlas.png)";
  }
  // The check runs on the path TexturePath gives, so a name without an extension is judged with
  // the ".png" it would get.
  if (!TextureFileTypeOf(texture)) return "The texture path must end in " + TextureExtensionsText() + ": " + requested;
  return std::nullopt;
}

// The first output that is a file the run read, whatever the spelling of either.
std::optional<std::string> OutputOverInput(const std::vector<std::string>& outputs,
                                           const std::vector<std::string>& inputs) {
  std::set<std::string> read;
  // Both sides go through ResolvedFile, so two spellings of one file compare equal.
  for (const auto& input : inputs) read.insert(ResolvedFile(input));
  for (const auto& output : outputs) {
    if (read.count(ResolvedFile(output))) return output;
  }
  return std::nullopt;
}

// Checks the reasons to write nothing in a fixed order and fills prepared.descriptor on the way,
// which Stage and WriteExport then use.
std::optional<std::string> Refusal(const TSheet& sheet, const TAtlasLayout& layout, const TExportRequest& request,
                                   TPreparedExport& prepared) {
  if (!request.texture.empty()) {
    if (auto refusal = TextureRefusal(request.texture)) return refusal;
    for (size_t page = 0; page < prepared.textures.size(); ++page) {
      if (auto refusal = TextureSizeRefusal(prepared.textures[page], layout.pages[page].size)) return refusal;
    }
  }
  // A user's template takes the place of the format key when both are given.
  if (!request.texture.empty() && request.userTemplate) {
    prepared.descriptor = TemplateDocument(sheet, layout, TexturePath(request.texture), *request.userTemplate,
                                           request.premultiply);
    if (prepared.descriptor.refusal) return prepared.descriptor.refusal;
  } else if (!request.texture.empty() && !request.format.empty()) {
    if (!IsDescriptorFormat(request.format)) return "Error: Format not found.";
    // The format is refused before its document is built, using the layout's trimmed and rotated
    // flags.
    if (auto refusal = DescriptorRefusal(sheet, request.format, layout.trimmed, layout.rotated)) return refusal;
    prepared.descriptor =
        DescriptorDocument(sheet, layout, TexturePath(request.texture), request.format, request.premultiply);
    if (prepared.descriptor.refusal) return prepared.descriptor.refusal;
  }
  if (!request.project.empty()) {
    if (auto refusal = ProjectRefusal(sheet)) return "Save Failed: " + *refusal;
  }
  // Both file checks come last, so they see the descriptor files built above.
  if (const auto repeated = RepeatedFile(prepared.Files(request))) {
    return "Two outputs would be written to the same file: " + *repeated;
  }
  if (const auto overInput = OutputOverInput(prepared.Files(request), request.inputs)) {
    return "An output would be written over a file this run reads: " + *overInput + "; nothing was written.";
  }
  return std::nullopt;
}

// The message of a failed file: what it was, its path and the system's reason.
std::string FailureText(const TPreparedExport& prepared, const TExportRequest& request, const TFileBatch& batch) {
  const std::string& file = batch.FailedFile();
  std::string what = "Error saving descriptor: ";
  // The failed file is named by its kind: a texture path, the project path, or else a descriptor
  // file.
  if (std::find(prepared.textures.begin(), prepared.textures.end(), file) != prepared.textures.end()) {
    what = "Error saving image: ";
  }
  if (file == request.project) what = "Error saving project: ";
  // Only a rename that fails after others succeeded (a target that became a
  // folder meanwhile) leaves some files new.
  const char* outcome = batch.Replaced() ? "; the files before it were replaced." : "; no file was changed.";
  return what + file + ": " + batch.Failure() + outcome;
}

using TTextureWrite = std::function<bool(std::ostream&)>;

// The page's texture composed and encoded as a PNG, as what writes it.
TTextureWrite PngPageTexture(const TSheet& sheet, const TAtlasLayout& layout, size_t page,
                             const TExportRequest& request, std::atomic<int64_t>& composeMicros) {
  TPngBandMemory* memory = nullptr;
  if (request.encodedPages) {
    // Resized to the page count on each call, so encodedPages holds one memory per page and page
    // indexes it.
    request.encodedPages->resize(layout.pages.size());
    memory = &(*request.encodedPages)[page];
  }
  // The init-capture runs EncodePage now, so composeMicros is complete when PageTexture reads it
  // and the returned function only writes the result; a failed encode makes it return false.
  return [png = EncodePage(layout.pages[page], layout.extrude, TextureFormat(sheet), request.premultiply, memory,
                           &composeMicros)](std::ostream& out) { return png && png->WriteTo(out); };
}

// The page's texture composed and encoded as a WebP, as what writes it.
TTextureWrite WebPPageTexture(const TSheet& sheet, const TAtlasLayout& layout, size_t page,
                              const TExportRequest& request, std::atomic<int64_t>& composeMicros) {
  return [webp = EncodeWebPPage(layout.pages[page], layout.extrude, TextureFormat(sheet), request.premultiply,
                                 request.quality, &composeMicros)](std::ostream& out) {
    // A failed WebP encode or a bad stream returns false, which fails the batch.
    return webp && out.write(webp->data(), static_cast<std::streamsize>(webp->size())).good();
  };
}

// The page's texture composed and encoded in the file type of its path.
TTextureWrite PageTexture(const TSheet& sheet, const TAtlasLayout& layout, size_t page, const std::string& file,
                          const TExportRequest& request, const ExportPhase& phase) {
  std::atomic<int64_t> composeMicros = 0;
  // Only a .webp path gets WebP; every other file type is encoded as PNG.
  const TTextureWrite write = TextureFileTypeOf(file) == TextureFileType::WebP
                                  ? WebPPageTexture(sheet, layout, page, request, composeMicros)
                                  : PngPageTexture(sheet, layout, page, request, composeMicros);
  if (phase) {
    phase("compose", composeMicros.load());
    phase("encode", std::nullopt);
  }
  return write;
}

void Stage(TFileBatch& batch, const TSheet& sheet, const TAtlasLayout& layout, const TExportRequest& request,
           const TPreparedExport& prepared, const ExportPhase& phase) {
  for (size_t page = 0; page < prepared.textures.size(); ++page) {
    // Add writes the file at once, so only one page is held in memory at a time.
    batch.Add(prepared.textures[page], PageTexture(sheet, layout, page, prepared.textures[page], request, phase));
  }
  // Descriptor files are staged after the textures and before the project, the same order as
  // Files.
  for (const auto& output : prepared.descriptor.outputs) batch.Add(output.file, output.bytes);
  if (!request.project.empty()) {
    // The project writer captures sheet and request by reference, so the batch must commit while
    // they live, as WriteExport does.
    batch.Add(request.project,
              [&](std::ostream& out) { return WriteProjectRecords(sheet, out, request.project, request.projectSettings); });
  }
}

std::string LeftOutNote(const std::string& file, int leftOut) {
  // 1 gives "Left out of atlas.json: 1 entry that is not packed."; 3 gives "...: 3 entries that
  // are not packed."
  return "Left out of " + file + ": " + std::to_string(leftOut) + (leftOut == 1 ? " entry" : " entries") +
         " that " + (leftOut == 1 ? "is" : "are") + " not packed.";
}

// Tells the user what a command of the application did not do, and why.
TExportOutcome Told(const TSheet& sheet, TExportOutcome outcome) {
  const TExportResult& result = outcome.result;
  // Refusal and failure are passed with true, as warnings; notes are passed with false, as
  // information.
  if (result.refusal) sheet.GetNotices().Notice(*result.refusal, true);
  if (result.failure) sheet.GetNotices().Notice(*result.failure, true);
  for (const auto& note : result.notes) sheet.GetNotices().Notice(note, false);
  return outcome;
}

}  // namespace

std::optional<std::string> RepeatedFile(const std::vector<std::string>& files) {
  std::set<std::string> seen;
  for (const auto& file : files) {
    // Returns the later spelling, the one that repeats an earlier file.
    if (!seen.insert(ResolvedFile(file)).second) return file;
  }
  return std::nullopt;
}

TExportResult WriteExport(const TSheet& sheet, const TAtlasLayout& layout, const TExportRequest& request,
                          const ExportPhase& phase) {
  TPreparedExport prepared;
  // Page texture paths exist only when a texture path is given; without one, Refusal builds no
  // descriptor either.
  if (!request.texture.empty()) prepared.textures = PageTexturePaths(TexturePath(request.texture), layout.pages.size());
  TExportResult result;
  if ((result.refusal = Refusal(sheet, layout, request, prepared))) return result;
  TFileBatch batch;
  Stage(batch, sheet, layout, request, prepared, phase);
  if (!batch.Commit()) {
    result.failure = FailureText(prepared, request, batch);
  } else {
    result.files = prepared.Files(request);
    result.textures = prepared.textures.size();
    if (prepared.descriptor.leftOut > 0) {
      // The note names the first descriptor file, which with several pages is the first page's.
      result.notes.push_back(LeftOutNote(prepared.descriptor.outputs.front().file, prepared.descriptor.leftOut));
    }
    if (auto note = MarksLeftOutNote(sheet, request.format); note && !prepared.descriptor.outputs.empty()) {
      result.notes.push_back(*note);
    }
  }
  // "write" is reported after a commit, whether it succeeded or failed, but never after a refusal.
  if (phase) phase("write", std::nullopt);
  return result;
}

std::string SavedStatusText(const std::vector<std::string>& textures) {
  // Two pages give "File Saved: 2 pages: atlas-0.png, atlas-1.png".
  if (textures.size() == 1) return "File Saved: " + textures.front();
  std::string text = "File Saved: " + std::to_string(textures.size()) + " pages: ";
  for (size_t i = 0; i < textures.size(); ++i) text += (i > 0 ? ", " : "") + textures[i];
  return text;
}

std::string NoSizeRefusal(int maxSide) {
  const std::string side = std::to_string(maxSide);
  return "No texture up to " + side + " x " + side + " holds every entry; nothing was written.";
}

std::optional<TAtlasLayout> ExportLayout(const TSheet& sheet, const TAtlasOptions& atlas) {
  // The sheet's own packing is reused only when pictures go as they are at a fixed size; otherwise
  // LayOut redoes it and may find no size.
  if (atlas.PacksPicturesAsTheyAre() && !atlas.autoSize) return SheetLayout(sheet, atlas.size);
  return LayOut(sheet, atlas);
}

TExportOutcome ExportTo(const TSheet& sheet, const TExportSettings& settings, const std::string& path,
                        const std::string& format) {
  TAtlasOptions atlas = settings.atlas;
  // The copy's turn follows the format, so turned pictures lie the way that format's readers
  // expect.
  atlas.turn = DescriptorTurn(format);
  const std::optional<TAtlasLayout> layout = ExportLayout(sheet, atlas);
  TExportOutcome outcome{{}, path, format};
  if (!layout) {
    // 4096 gives "No texture up to 4096 x 4096 holds every entry; nothing was written."
    outcome.result.refusal = NoSizeRefusal(settings.atlas.maxSize);
  } else {
    // "none" becomes an empty format, so only the texture is written; this command writes no
    // project file.
    TExportRequest request{path, format == "none" ? "" : format, "", settings.premultiply};
    request.quality = settings.quality;
    outcome.result = WriteExport(sheet, *layout, request);
  }
  return Told(sheet, outcome);
}

TExportOutcome ExportAsSet(const TSheet& sheet, const TExportSettings& settings, const std::string& projectFile) {
  return ExportTo(sheet, settings, OutputOfProject(settings.output, projectFile), settings.format);
}

TExportOutcome SaveTextureTo(const TSheet& sheet, TTextureSize size, const std::string& path) {
  // No format and no project: only the textures, laid out as the sheet is packed at that size.
  return Told(sheet, {WriteExport(sheet, SheetLayout(sheet, size), {path, "", ""}), path, ""});
}

}  // namespace tessarin
