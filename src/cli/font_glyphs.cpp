/*
 * Turns the font options into glyph entries on the sheet. AskedCharacters builds one character
 * list, which every font shares. AddFont then loads each font at its size, sizes its cells and
 * lays its glyphs into the sheet. AddFontGlyphs stops at the first font that fails, so later fonts
 * are never tried.
 */
#include "cli/font_glyphs.h"

#include <cstdio>
#include <optional>

#include "fonts/character_set.h"
#include "fonts/font_layout.h"
#include "support/latin1.h"

namespace tessarin {
namespace {

// A notice lists this many missing characters and counts the rest.
constexpr size_t kListedMissing = 24;

// The characters of --chars and of every --chars-file together; 32 to 126 when
// neither is given. Nothing, after a notice, when a file cannot be read.
std::optional<std::vector<char32_t>> AskedCharacters(const PackOptions& options, Notices& notices) {
  // Without either option the printable ASCII range is used, so a --font on its own still gets
  // glyphs.
  if (options.charRanges.empty() && options.charFiles.empty()) return PrintableAscii();
  std::vector<char32_t> characters;
  // The --chars ranges come first; each file's characters are then merged in with Union, file by
  // file in the order given.
  if (!options.charRanges.empty()) characters = CharacterRanges(options.charRanges).characters;
  for (const auto& file : options.charFiles) {
    const TCharacterSet set = CharactersOfFile(file);
    if (!set.error.empty()) {
      notices.Notice("Could not read characters: " + set.error, false);
      // One unreadable file ends the whole list, even when the other files could be read, and no
      // font is then laid out.
      return std::nullopt;
    }
    characters = Union(characters, set.characters);
  }
  return characters;
}

// "U+0416 Ж, U+4E00 一" for the first of the characters, then how many more there are.
std::string CharacterList(const std::vector<char32_t>& characters) {
  std::string list;
  // At most kListedMissing codes are written; with 30 missing characters, 24 are listed and the
  // text ends " and 6 more".
  for (size_t i = 0; i < characters.size() && i < kListedMissing; ++i) {
    char code[16];
    // %04X pads to at least four hex digits, so longer codes print in full; the trailing space
    // sets the code apart from the character itself.
    std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(characters[i]));
    list += (i == 0 ? "" : ", ") + std::string(code) + Utf8Of(characters[i]);
  }
  if (characters.size() > kListedMissing) list += " and " + std::to_string(characters.size() - kListedMissing) + " more";
  return list;
}

// Lays out one font; false, after a notice, when it cannot be.
bool AddFont(TSheet& sheet, const FontRequest& font, const std::vector<char32_t>& characters,
             const PackOptions& options, Notices& notices) {
  TFontLayout layout;
  layout.fontSize = font.size.value_or(options.fontSize);
  layout.characters = characters;
  layout.shape = options.fontLayout;
  layout.kerning = options.kerning;
  // The font loads at the size chosen just above, so a size given as PATH:SIZE wins over
  // --font-size.
  layout.layoutFont = TMIFont::Load(font.path, layout.fontSize, TMIFont::SMOOTH);
  const std::string& path = font.path;
  if (!layout.layoutFont) {
    notices.Notice("Could not load font: " + path, false);
    return false;
  }
  // Missing is asked for before any cell is sized, so a font that lacks every character is refused
  // without a layout.
  const std::vector<char32_t> missing = layout.Missing();
  if (missing.size() == characters.size()) {
    notices.Notice(path + ": the font has none of the characters asked for", false);
    return false;
  }
  // A --cell size is used as given; otherwise FitCells derives the cell size from the loaded font.
  if (options.cell) {
    layout.cellWidth = options.cell->width;
    layout.cellHeight = options.cell->height;
  } else {
    layout.FitCells();
  }
  // Any failure of LayOutGlyphs is reported as cells above kMaxCellSide, whether the size came
  // from --cell or from FitCells.
  if (!layout.LayOutGlyphs(sheet)) {
    notices.Notice("Glyph cells of " + std::to_string(layout.cellWidth) + "x" + std::to_string(layout.cellHeight) +
                       " are larger than " + std::to_string(TFontLayout::kMaxCellSide) + " pixels: " + path,
                   false);
    return false;
  }
  // This is reached only after the glyphs are in the sheet, so the notice lists what was left out
  // without dropping the font.
  if (!missing.empty()) {
    notices.Notice(path + ": no glyph for " + std::to_string(missing.size()) + " of the characters, left out: " +
                       CharacterList(missing),
                   false);
  }
  // Only the Cells shape has fixed cells that a glyph can overflow; TooBig names those characters,
  // and the font stays added.
  if (layout.shape == GlyphShape::Cells) {
    if (const std::string tooBig = layout.TooBig(); !tooBig.empty()) {
      notices.Notice(path + ": Characters too big for cell size: " + tooBig, false);
    }
  }
  return true;
}

}  // namespace

bool AddFontGlyphs(TSheet& sheet, const PackOptions& options, Notices& notices) {
  // Without any --font nothing is added and no characters file is read.
  if (options.fonts.empty()) return true;
  const auto characters = AskedCharacters(options, notices);
  if (!characters) return false;
  for (const auto& font : options.fonts) {
    if (!AddFont(sheet, font, *characters, options, notices)) return false;
  }
  return true;
}

}  // namespace tessarin
