#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tessarin {

// Where a trimmed region sits in its whole picture, measured from the top-left.
struct TReadTrim {
  int offsetX = 0, offsetY = 0;
  int sourceW = 0, sourceH = 0;  // 0 where the format does not say (BMFont)
  bool operator==(const TReadTrim&) const = default;
};

// How a region's picture lies on the texture: upright, or turned a quarter
// clockwise (its top row is the area's right column) or counter-clockwise.
enum class TReadTurn { Upright, Clockwise, CounterClockwise };

// A region as a format's reader sees it.
struct TReadRegion {
  std::string name;  // UTF-8; a BMFont glyph's character code
  int index = -1;    // libGDX's index, a DGE group's place; -1 elsewhere
  int x = 0, y = 0;  // the top-left corner of its area on the texture
  int w = 0, h = 0;  // its picture's size upright: a turned one covers h x w
  int page = 0;                   // its texture among the descriptor's
  std::optional<TReadTrim> trim{};  // only where the format says the region is cut from a larger whole
  TReadTurn turn = TReadTurn::Upright;
  // What an engine anchors and stretches the region by, where the format says:
  // the pivot as fractions of the whole picture (x, y); nine-slice borders and
  // content padding as left, top, right, bottom pixels, of the whole picture
  // (JSON) or of the region as packed (libGDX's NinePatch).
  std::optional<std::array<double, 2>> pivot{};
  std::optional<std::array<int, 4>> borders{};
  std::optional<std::array<int, 4>> padding{};
  bool operator==(const TReadRegion&) const = default;
};

inline void PrintTo(const TReadRegion& region, std::ostream* out) {
  *out << '"' << region.name << "\" " << region.index << " (" << region.x << ", " << region.y << ") " << region.w
       << " x " << region.h;
}

// What a reader took from a descriptor: the texture files it names, its regions.
struct TReadAtlas {
  std::vector<std::string> textures;
  std::vector<TReadRegion> regions;
};

// Readers written from each format's reading rules, independent of the writers.
// Each throws std::runtime_error where its engine would fail to load the file.

// libGDX's TextureAtlasData: lines split at LF, CR or CR LF and trimmed as Java's
// trim() does; a blank line ends a page; a line with a colon after a region is
// one of its fields. A region with "rotate: true" keeps its upright size and
// lies turned counter-clockwise, as TextureAtlas turns it back clockwise.
TReadAtlas ReadLibGdx(const std::string& text);
// JSON hash or array; a key repeated inside an object is an error, as a loader
// that keys frames by name would silently keep only one of them. A "rotated"
// frame keeps its upright size and lies turned clockwise, as PixiJS reads it.
TReadAtlas ReadJsonAtlas(const std::string& text);
// Sparrow's TextureAtlas of SubTextures; a rotated one's width and height are
// its area's, and it lies turned clockwise, as Starling reads it.
TReadAtlas ReadSparrow(const std::string& text);
// The four byte-per-character formats ("tessimage", "monkeyti", "cocos",
// "dge"): CR LF lines, fields split at commas, names taken as Latin-1.
TReadAtlas ReadLineFormat(const std::string& bytes, const std::string& key);
// The page files and glyphs of a BMFont text file and of a BMFont XML file.
TReadAtlas ReadBmFontPages(const std::string& text);
TReadAtlas ReadBmFontXmlPages(const std::string& text);

// Phaser 3's multi-atlas: every texture with its frames, read as JSON frames.
TReadAtlas ReadPhaser3(const std::string& text);
// Cocos2d-x's plist (format 3), each frame centred in its whole and moved by
// its spriteOffset (y up); a "textureRotated" one lies turned clockwise.
TReadAtlas ReadCocosPlist(const std::string& text);
// The css format read strictly: each line a comment or one rule of exactly
// the form written; the transparent border is the trimmed-off margin.
TReadAtlas ReadCssSprites(const std::string& text);

// The reader of the format key.
TReadAtlas ReadAtlas(const std::string& bytes, const std::string& key);

}  // namespace tessarin
