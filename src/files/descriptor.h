#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/descriptor_document.h"
#include "files/user_template.h"
#include "pack/texture_size.h"
#include "sheet/sheet.h"

namespace tessarin {

// A descriptor format: its key and the label a format list shows.
struct TDescriptorFormat {
  std::string key;
  std::string label;
};

// The formats in the order a format list shows them: first the four of the
// engines Tessarin was made for, in ascending order of their keys ("cocos",
// "dge", "monkeyti", "tessimage"), then "json-hash", "json-array", "sparrow",
// "libgdx", "bmfont", "bmfont-xml", then those written from the templates of
// templates/: "phaser3", "css", "cocos2d-plist".
const std::vector<TDescriptorFormat>& DescriptorFormats();

// The texture file an export writes for the path asked for: the path itself
// when its file name has an extension, else the path with ".png" added (a
// trailing "." becomes ".png"), so that the file is the one the descriptor
// names. A backslash is an ordinary file-name character.
std::string TexturePath(const std::string& requested);

// The descriptor path of a texture path: its extension (after the last "/"
// only) replaced by ".tsi".
std::string DescriptorPath(const std::string& texturePath);

// The file the format key writes for a descriptor path: the path itself for
// "tessimage", "cocos" and "dge"; for the others the path with its extension
// replaced by the format's: ".txt" (monkeyti), ".json" (json-hash, json-array),
// ".xml" (sparrow), ".atlas" (libgdx), ".fnt" (bmfont; one glyph set),
// ".json" (phaser3), ".css" (css), ".plist" (cocos2d-plist).
std::string DescriptorFile(const std::string& descriptorPath, const std::string& key);

// The first file the format key writes beside the texture asked for.
std::string DescriptorFileForPng(const std::string& requestedTexture, const std::string& key);

// The notice that refuses the format key for this sheet before it is packed
// ("bmfont" without a glyph set; a format that cannot describe trimmed or
// turned pictures when they may be); nothing when the format can describe it.
std::optional<std::string> DescriptorRefusal(const TSheet& sheet, const std::string& key, bool trimmed = false,
                                             bool rotated = false);

// The way the format key's readers expect a turned picture to lie on the
// texture (clockwise for a key that cannot say so).
TTurn DescriptorTurn(const std::string& key);

// The textures of an atlas of that many pages for the texture path: the path
// itself for one page, else NAME-0.EXT, NAME-1.EXT, ...
std::vector<std::string> PageTexturePaths(const std::string& texturePath, size_t pages);

// The files of the sheet's descriptor in the format key beside the texture at
// texturePath (as TexturePath gives it), with their bytes, and how many entries
// the format left out for not being packed. The four formats of the first
// engines list every entry and write one byte per character (the low 8 bits)
// with CR LF line ends; the others list only packed entries and write UTF-8
// with LF line ends. texture is the size the sheet was packed at, which only
// the later formats name. No files for a key that names no format or that
// DescriptorRefusal refuses; no files and a refusal when the format cannot
// hold a name or the texture's file name exactly (NameRules). premultiplied
// tells formats that can say so that the texture's colour is premultiplied.
TDescriptorDocument DescriptorDocument(const TSheet& sheet, const std::string& texturePath, const std::string& key,
                                       TTextureSize texture, bool premultiplied = false);

// The descriptor of the atlas laid out from the sheet, its page textures named
// by PageTexturePaths(texturePath). Formats that name one texture write one
// file per page beside that page's texture (NAME-0.json, ...); libGDX and
// BMFont write one file that lists every page.
TDescriptorDocument DescriptorDocument(const TSheet& sheet, const TAtlasLayout& layout, const std::string& texturePath,
                                       const std::string& key, bool premultiplied);

// The descriptor rendered from a user's template (or its data), one file per
// page beside each page's texture with the template's extension; names and
// file names go in as they are.
TDescriptorDocument TemplateDocument(const TSheet& sheet, const TAtlasLayout& layout, const std::string& texturePath,
                                     const TUserTemplate& user, bool premultiplied);

// The bytes of the first file of DescriptorDocument (the only one for every
// format but "bmfont" with several glyph sets); empty when it has none.
std::string DescriptorText(const TSheet& sheet, const std::string& texturePath, const std::string& key,
                           TTextureSize texture = {});

// Whether the key names a descriptor format.
bool IsDescriptorFormat(const std::string& key);

// The note that the format key writes the sheet's descriptor without some of
// its entries' pivots, nine-slice borders or content padding, which the format
// cannot hold; nothing when it holds all the sheet has.
std::optional<std::string> MarksLeftOutNote(const TSheet& sheet, const std::string& key);

}  // namespace tessarin
