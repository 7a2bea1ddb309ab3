#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/export_settings.h"
#include "files/user_template.h"
#include "layout/atlas_layout.h"
#include "platform/png_encode_bands.h"
#include "sheet/sheet.h"

namespace tessarin {

// The outputs of one export.
struct TExportRequest {
  std::string texture;  // the texture path asked for (TexturePath gives the file, PageTexturePaths one per page);
                        // empty: no texture, no descriptor
  std::string format;   // a descriptor format key; empty: the texture alone
  std::string project;  // the project file; empty: none
  bool premultiply = false;  // the texture's colour premultiplied by its alpha
  TExportSettings projectSettings{};  // the export settings the project file keeps
  // What earlier exports encoded, a memory per page, so that an export that
  // changed little deflates only the changed rows (null: all of them).
  std::vector<TPngBandMemory>* encodedPages = nullptr;
  // The files the work read (pictures, fonts, projects): no output may be
  // one of them, whatever the spelling of either.
  std::vector<std::string> inputs{};
  // A .webp texture's lossy quality, 0..100; nothing: lossless. A .png ignores it.
  std::optional<int> quality{};
  // A user's template that writes the descriptor in place of format (null: none).
  const TUserTemplate* userTemplate = nullptr;
};

// What an export did. Either every file was written or none was changed.
struct TExportResult {
  std::vector<std::string> files;      // the files written, in order: textures, descriptor files, project
  std::optional<std::string> refusal;  // why nothing was attempted: a name or file name an output cannot
                                       // hold, two outputs on one file, an output over an input, a texture
                                       // path that is a folder or has no texture extension or
                                       // a size its file type cannot hold, a format that cannot describe
                                       // the sheet
  std::optional<std::string> failure;  // why nothing was written: the file that failed and the system's reason
  std::vector<std::string> notes;      // what to know of what was written, such as entries left out
  size_t textures = 0;                 // how many of files, from the first, are textures: one per page
  bool Written() const { return !refusal && !failure; }
};

// Called as each phase of an export ends, with its name: "compose", "encode",
// "write". Composing is done inside encoding, band by band on all cores as the
// encoder reaches the rows: its phase comes after encoding, with the time it
// took summed over the threads; the others come without a time, as they end.
using ExportPhase = std::function<void(const std::string& phase, std::optional<int64_t> summedMicros)>;

// Writes the textures of the atlas laid out from the sheet, its descriptor and
// the project as one unit: everything is prepared and checked first (names
// each output can hold, no two outputs on one file, following symbolic links),
// then each file is written beside its target and all are put in place only
// when all were written. After a refusal or a failure every existing file is
// as it was.
TExportResult WriteExport(const TSheet& sheet, const TAtlasLayout& layout, const TExportRequest& request,
                          const ExportPhase& phase = {});

// The first of the files that names the same file as an earlier one, compared
// as absolute paths with symbolic links followed; nothing when all differ.
std::optional<std::string> RepeatedFile(const std::vector<std::string>& files);

// What one of the application's texture commands did.
struct TExportOutcome {
  TExportResult result;
  std::string requested;  // the texture path asked for or taken from the settings
  std::string format;     // the descriptor format chosen or taken from the settings
  // The texture file written; empty unless it was.
  std::string TexturePath() const { return result.Written() ? result.files.front() : ""; }
  // The texture files written, one per page; none unless they were.
  std::vector<std::string> Textures() const {
    const auto count = static_cast<std::ptrdiff_t>(result.Written() ? result.textures : 0);
    return {result.files.begin(), result.files.begin() + count};
  }
};

// The status line once textures were written: "File Saved: " and the texture,
// or, for several pages, how many and each of them.
std::string SavedStatusText(const std::vector<std::string>& textures);

// Why nothing is written when no texture up to maxSide a side holds every entry.
std::string NoSizeRefusal(int maxSide);

// The atlas an export with these options writes: the sheet as it is packed
// when the pictures go as they are, else laid out anew from it; nothing when
// no size up to the options' limit holds every entry.
std::optional<TAtlasLayout> ExportLayout(const TSheet& sheet, const TAtlasOptions& atlas);

// The Export command once the path and format are known: writes the textures
// and the descriptor (format "none" or empty: the texture alone) as one unit,
// laid out by the settings' options. A refusal or a failure is told through
// the sheet's notices as a warning with its reason; the notes as information.
TExportOutcome ExportTo(const TSheet& sheet, const TExportSettings& settings, const std::string& path,
                        const std::string& format);

// Export to the output and in the format the settings keep (the output
// relative to the project file's folder); told as ExportTo tells it.
TExportOutcome ExportAsSet(const TSheet& sheet, const TExportSettings& settings, const std::string& projectFile);

// Saves the texture alone, of the sheet as it is packed at that size, at
// path; told as ExportTo tells it.
TExportOutcome SaveTextureTo(const TSheet& sheet, TTextureSize size, const std::string& path);

// The file filter of the texture requesters.
inline constexpr const char* kTextureFilter = "Textures:png,webp;PNG:png;WebP:webp;All Files:*";

}  // namespace tessarin
