/*
 * Parses texture-atlas descriptors of many engine and tool formats into one shape, a TReadAtlas of
 * texture file names and regions whose page indexes point into those names. ReadAtlas picks a
 * reader by format key, and each reader throws std::runtime_error, or lets a JSON, std::stoi or
 * at() exception through, on input it rejects. The libGDX reader runs lines through JavaLines,
 * JavaTrim and Entry, then fills regions with SetRegionField and FinishLibGdxTrim. The two JSON
 * readers share StrictJson and JsonRegion, the two BMFont readers share Glyph, and the Cocos plist
 * reader is built on PlistDict and PlistNumbers.
 */
#include "atlas_readers.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <utility>

#include "support/latin1.h"

namespace tessarin {
namespace {

// Java's BufferedReader.readLine: a line ends at LF, CR or CR LF.
std::vector<std::string> JavaLines(const std::string& text) {
  // Example: "a\r\nb\n" gives {"a", "b"}, and "a\n\n" gives {"a", ""}.
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') {
      line += text[i];
      continue;
    }
    // Consumes the LF of a CR LF pair, so the pair ends one line and does not add an empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  // Keeps a last line that has no terminator, but drops an empty remainder, so text ending in a
  // terminator gets no trailing empty line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Java's String.trim(): every character up to U+0020 off both ends.
std::string JavaTrim(const std::string& text) {
  // Compares bytes as unsigned, so bytes of 0x80 and above, such as UTF-8 sequences, are kept.
  size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
  return text.substr(begin, end - begin);
}

// Always returns at least one part: "" gives {""}, "a,,b" gives {"a", "", "b"}, and a trailing
// separator adds an empty last part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// libGDX's readEntry: the field's name and its comma-separated values; empty when the line is none.
std::vector<std::string> Entry(const std::string& line) {
  // Example: "  size: 4, 5" gives {"size", "4", "5"}. A line with no colon gives an empty result,
  // which callers treat as the end of a run of fields.
  const std::string trimmed = JavaTrim(line);
  const size_t colon = trimmed.find(':');
  if (trimmed.empty() || colon == std::string::npos) return {};
  std::vector<std::string> entry = {JavaTrim(trimmed.substr(0, colon))};
  for (const auto& value : Split(trimmed.substr(colon + 1), ',')) entry.push_back(JavaTrim(value));
  return entry;
}

// std::stoi skips leading whitespace and throws on a missing or out-of-range number; the length
// check rejects trailing text, so "12px" throws but " 12" is 12.
int Number(const std::string& text) {
  size_t used = 0;
  const int value = std::stoi(text, &used);
  if (used != text.size()) throw std::runtime_error("not a number: " + text);
  return value;
}

// libGDX's offset is measured from the bottom-left of the whole picture.
void SetLibGdxTrim(TReadRegion& region, const std::vector<std::string>& entry) {
  // Creates the trim on the first orig or offset field, so either one alone leaves the other's two
  // values at zero.
  TReadTrim& trim = region.trim ? *region.trim : region.trim.emplace();
  if (entry[0] == "orig") {
    trim.sourceW = Number(entry.at(1));
    trim.sourceH = Number(entry.at(2));
  } else {
    trim.offsetX = Number(entry.at(1));
    trim.offsetY = Number(entry.at(2));  // from the bottom until the region's size is known
  }
}

// A libGDX region is cut from a whole when its offset or orig says so.
void FinishLibGdxTrim(TReadRegion& region) {
  if (!region.trim) return;
  TReadTrim& trim = *region.trim;
  // Moves the origin from the bottom to the top: with sourceH 100, a bottom offset of 10 and h 30,
  // offsetY becomes 60. It needs h, which is why this runs only after every field is read.
  trim.offsetY = trim.sourceH - trim.offsetY - region.h;
  // Drops a trim that is just the region at offset 0,0 with its own size, so a trim stays only
  // where the region really is cut.
  if (trim == TReadTrim{0, 0, region.w, region.h}) region.trim.reset();
}

// Ignores field names it does not know; a known field with too few values throws from at().
void SetRegionField(TReadRegion& region, const std::vector<std::string>& entry) {
  if (entry[0] == "orig" || entry[0] == "offset") {
    SetLibGdxTrim(region, entry);
  } else if (entry[0] == "xy") {
    region.x = Number(entry.at(1));
    region.y = Number(entry.at(2));
  } else if (entry[0] == "size") {
    region.w = Number(entry.at(1));
    region.h = Number(entry.at(2));
  } else if (entry[0] == "index") {
    region.index = Number(entry.at(1));
  } else if (entry[0] == "split" || entry[0] == "pad") {
    // libGDX lists left, right, top, bottom.
    (entry[0] == "split" ? region.borders : region.padding) =
        std::array<int, 4>{Number(entry.at(1)), Number(entry.at(3)), Number(entry.at(2)), Number(entry.at(4))};
  } else if (entry[0] == "rotate") {
    // Only the exact value "true" turns the region; any other value leaves it upright.
    region.turn = entry.at(1) == "true" ? TReadTurn::CounterClockwise : TReadTurn::Upright;
  }
}

}  // namespace

TReadAtlas ReadLibGdx(const std::string& text) {
  const std::vector<std::string> lines = JavaLines(text);
  // Skips leading blank lines, then the header's colon fields, so the first non-entry line begins
  // the first page.
  size_t i = 0;
  while (i < lines.size() && JavaTrim(lines[i]).empty()) ++i;
  while (i < lines.size() && !JavaTrim(lines[i]).empty() && !Entry(lines[i]).empty()) ++i;  // header fields
  TReadAtlas atlas;
  bool inPage = false;
  // A blank line closes a page. The next non-blank line names its texture, and every later
  // non-entry line starts a region on that page.
  while (i < lines.size()) {
    if (JavaTrim(lines[i]).empty()) {
      inPage = false;
      ++i;
    } else if (!inPage) {
      // The texture name is kept untrimmed, unlike region names.
      atlas.textures.push_back(lines[i++]);
      while (i < lines.size() && !Entry(lines[i]).empty()) ++i;  // page fields
      inPage = true;
    } else {
      TReadRegion region{JavaTrim(lines[i++])};
      region.page = static_cast<int>(atlas.textures.size()) - 1;
      // Reads fields until the first non-entry line, which is either the next region's name or a
      // blank line.
      for (std::vector<std::string> entry; i < lines.size() && !(entry = Entry(lines[i])).empty(); ++i) {
        SetRegionField(region, entry);
      }
      FinishLibGdxTrim(region);
      atlas.regions.push_back(region);
    }
  }
  return atlas;
}

namespace {

// PixiJS reads "anchor" and "borders"; Phaser "anchor" (before "pivot") and
// "scale9Borders", the centre rectangle. The two must tell one story.
void ReadJsonMarks(const nlohmann::json& frame, TReadRegion& region) {
  // The pivot comes from "anchor"; a "pivot" that differs from it is an error, and a "pivot"
  // without "anchor" is ignored.
  if (frame.contains("anchor")) {
    const auto& anchor = frame.at("anchor");
    region.pivot = std::array<double, 2>{anchor.at("x"), anchor.at("y")};
    if (frame.contains("pivot") && frame.at("pivot") != anchor) throw std::runtime_error("pivot is not anchor");
  }
  if (!frame.contains("borders")) {
    if (frame.contains("scale9Borders")) throw std::runtime_error("scale9Borders without borders");
    return;
  }
  const auto& borders = frame.at("borders");
  // Kept as left, top, right, bottom, the order TReadRegion uses.
  const std::array<int, 4> edges = {borders.at("left"), borders.at("top"), borders.at("right"), borders.at("bottom")};
  const auto& source = frame.at("sourceSize");
  // Example: sourceSize 100x80 with borders left 10, top 5, right 20, bottom 15 gives the centre
  // {x 10, y 5, w 70, h 60}.
  const nlohmann::json centre = {{"x", edges[0]}, {"y", edges[1]},
                                 {"w", source.at("w").get<int>() - edges[0] - edges[2]},
                                 {"h", source.at("h").get<int>() - edges[1] - edges[3]}};
  // at() also throws when "borders" has no "scale9Borders", so each of the two requires the other.
  if (frame.at("scale9Borders") != centre) throw std::runtime_error("scale9Borders is not the borders' centre");
  region.borders = edges;
}

nlohmann::json StrictJson(const std::string& text) {
  // Holds one set of keys per open object, so the same key in sibling or nested objects is
  // allowed; only a repeat within one object throws.
  std::vector<std::set<std::string>> keys;
  const auto noRepeatedKey = [&keys](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (event == nlohmann::json::parse_event_t::object_start) keys.emplace_back();
    if (event == nlohmann::json::parse_event_t::object_end) keys.pop_back();
    if (event == nlohmann::json::parse_event_t::key && !keys.back().insert(parsed.get<std::string>()).second) {
      throw std::runtime_error("repeated key " + parsed.get<std::string>());
    }
    // Returning true keeps every parsed value; the callback only checks and never filters.
    return true;
  };
  return nlohmann::json::parse(text, noRepeatedKey);
}

// A JSON frame as PixiJS and Phaser read it.
TReadRegion JsonRegion(const std::string& name, const nlohmann::json& frame, int page) {
  const auto& rect = frame.at("frame");
  TReadRegion region{name, -1, rect.at("x"), rect.at("y"), rect.at("w"), rect.at("h"), page};
  // "rotated" is optional and defaults to false, while "trimmed" must be present.
  if (frame.value("rotated", false)) region.turn = TReadTurn::Clockwise;
  if (frame.at("trimmed").get<bool>()) {
    const auto& placed = frame.at("spriteSourceSize");
    const auto& source = frame.at("sourceSize");
    // The offset is the picture's place in the whole (spriteSourceSize x, y), and the whole's size
    // is sourceSize.
    region.trim = TReadTrim{placed.at("x"), placed.at("y"), source.at("w"), source.at("h")};
  }
  ReadJsonMarks(frame, region);
  return region;
}

}  // namespace

TReadAtlas ReadJsonAtlas(const std::string& text) {
  const nlohmann::json json = StrictJson(text);
  // One texture from meta.image; every region is on page 0.
  TReadAtlas atlas{{json.at("meta").at("image").get<std::string>()}, {}};
  const auto add = [&atlas](const std::string& name, const nlohmann::json& frame) {
    atlas.regions.push_back(JsonRegion(name, frame, 0));
  };
  const auto& frames = json.at("frames");
  // The array form names frames by "filename". The hash form names them by key, and nlohmann's
  // default object is a std::map, so hash regions come out sorted by name, not in file order.
  if (frames.is_array()) {
    for (const auto& frame : frames) add(frame.at("filename").get<std::string>(), frame);
  } else {
    for (const auto& [name, frame] : frames.items()) add(name, frame);
  }
  return atlas;
}

TReadAtlas ReadSparrow(const std::string& text) {
  pugi::xml_document document;
  if (!document.load_string(text.c_str())) throw std::runtime_error("not XML");
  // Without a TextureAtlas element this is a null node: the texture name reads as empty, there are
  // no children, and the atlas has no regions.
  const pugi::xml_node root = document.child("TextureAtlas");
  TReadAtlas atlas{{root.attribute("imagePath").value()}, {}};
  for (const pugi::xml_node sub : root.children("SubTexture")) {
    // A missing numeric attribute reads as 0.
    TReadRegion region{sub.attribute("name").value(), -1, sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                       sub.attribute("width").as_int(), sub.attribute("height").as_int()};
    if (sub.attribute("rotated").as_bool()) {
      region.turn = TReadTurn::Clockwise;
      // Sparrow gives the area's size, so a turned region's size is swapped to upright: width 30,
      // height 50 becomes w 50, h 30.
      std::swap(region.w, region.h);
    }
    // The presence of frameX alone decides the trim; frameX is the frame's place relative to the
    // picture, so negating it gives the offset, e.g. -4 becomes 4.
    if (sub.attribute("frameX")) {
      region.trim = TReadTrim{-sub.attribute("frameX").as_int(), -sub.attribute("frameY").as_int(),
                              sub.attribute("frameWidth").as_int(), sub.attribute("frameHeight").as_int()};
    }
    // Starling's pivot is in pixels of the whole picture.
    if (sub.attribute("pivotX")) {
      // Divides by the whole's size when trimmed, else by the region's own: pivotX 25 with
      // frameWidth 100 gives 0.25.
      const double w = region.trim ? region.trim->sourceW : region.w, h = region.trim ? region.trim->sourceH : region.h;
      region.pivot = std::array<double, 2>{sub.attribute("pivotX").as_double() / w,
                                           sub.attribute("pivotY").as_double() / h};
    }
    atlas.regions.push_back(region);
  }
  return atlas;
}

TReadAtlas ReadLineFormat(const std::string& bytes, const std::string& key) {
  std::vector<std::string> lines = Split(bytes, '\n');
  // Drops the empty part after a final LF; empty input leaves no lines, and the dge and cocos
  // branches then throw from at().
  if (lines.back().empty()) lines.pop_back();
  for (auto& line : lines) {
    // Every line must end in CR LF; the CR is cut off before the line is passed through
    // FromLatin1.
    if (!line.ends_with('\r')) throw std::runtime_error("a line without CR LF");
    line = FromLatin1(line.substr(0, line.size() - 1));
  }
  TReadAtlas atlas;
  if (key == "dge") {
    atlas.textures.push_back(lines.at(0));
    for (size_t i = 2; i < lines.size();) {
      const std::vector<std::string> group = Split(lines[i++], ',');
      if (group.size() != 2) throw std::runtime_error("a group line of " + std::to_string(group.size()) + " fields");
      for (int k = 0, count = Number(group[1]); k < count; ++k) {
        // at() throws when a group claims more rows than remain.
        const std::vector<std::string> rect = Split(lines.at(i++), ',');
        atlas.regions.push_back({group[0], k, Number(rect.at(0)), Number(rect.at(1)), Number(rect.at(2)),
                                 Number(rect.at(3))});
      }
    }
    return atlas;
  }
  // Only cocos rows carry a prefix; the empty prefix of other keys matches every line.
  const std::string prefix = key == "cocos" ? "sprite=" : "";
  // Other keys add no texture, and their regions stay on page 0.
  if (key == "cocos") atlas.textures.push_back(lines.at(0).substr(8));
  for (size_t i = 3; i < lines.size(); ++i) {
    if (!lines[i].starts_with(prefix)) throw std::runtime_error("a row without its prefix");
    const std::vector<std::string> fields = Split(lines[i].substr(prefix.size()), ',');
    // Exactly eight fields are required, but only the first five are read: the name, x, y, w and
    // h.
    if (fields.size() != 8) throw std::runtime_error("a row of " + std::to_string(fields.size()) + " fields");
    const auto field = [&fields](size_t k) { return fields[k].substr(k == 0 ? 0 : 1); };  // after ", "
    atlas.regions.push_back({field(0), -1, Number(field(1)), Number(field(2)), Number(field(3)), Number(field(4))});
  }
  return atlas;
}

namespace {

// A glyph from its fields: the region named by its code, with its offset.
TReadRegion Glyph(const std::function<int(const char*)>& field) {
  // The glyph's code becomes its name in decimal, and its texture page comes from the "page"
  // field.
  TReadRegion glyph{std::to_string(field("id")), -1, field("x"), field("y"), field("width"), field("height"),
                    field("page")};
  // Zero offsets give no trim, so such a glyph compares equal to an untrimmed region.
  if (field("xoffset") != 0 || field("yoffset") != 0) glyph.trim = TReadTrim{field("xoffset"), field("yoffset"), 0, 0};
  return glyph;
}

// The value of key=VALUE in a line of unquoted numbers.
int LineField(const std::string& line, const char* key) {
  // Requires a space before the key, so a key is never found as the tail of a longer key's name.
  const std::string marker = std::string(" ") + key + "=";
  const size_t at = line.find(marker);
  if (at == std::string::npos) throw std::runtime_error(std::string("a char line without ") + key);
  const size_t start = at + marker.size();
  // The value runs to the next space, or to the end of the line when there is none.
  return Number(line.substr(start, line.find(' ', start) - start));
}

}  // namespace

TReadAtlas ReadBmFontPages(const std::string& text) {
  TReadAtlas atlas;
  // Lines are split at LF only; "char" lines become glyphs and "page" lines become textures.
  for (const auto& line : Split(text, '\n')) {
    if (line.starts_with("char ")) {
      atlas.regions.push_back(Glyph([&line](const char* key) { return LineField(line, key); }));
    }
    if (!line.starts_with("page ")) continue;
    const size_t open = line.find("file=\"");
    const size_t close = line.find('"', open + 6);
    // The file name must be quoted, and the closing quote must end the line.
    if (open == std::string::npos || close == std::string::npos || close + 1 != line.size()) {
      throw std::runtime_error("a page line without a quoted file");
    }
    // Textures are stored in the order of their page lines; the page's id is not read.
    atlas.textures.push_back(line.substr(open + 6, close - open - 6));
  }
  return atlas;
}

TReadAtlas ReadBmFontXmlPages(const std::string& text) {
  pugi::xml_document document;
  if (!document.load_string(text.c_str())) throw std::runtime_error("not XML");
  TReadAtlas atlas;
  const pugi::xml_node font = document.child("font");
  // Missing elements give empty ranges, and missing attributes read as empty or 0.
  for (const pugi::xml_node page : font.child("pages").children("page")) {
    atlas.textures.push_back(page.attribute("file").value());
  }
  for (const pugi::xml_node glyph : font.child("chars").children("char")) {
    atlas.regions.push_back(Glyph([&glyph](const char* key) { return glyph.attribute(key).as_int(); }));
  }
  return atlas;
}

TReadAtlas ReadPhaser3(const std::string& text) {
  const nlohmann::json json = StrictJson(text);
  TReadAtlas atlas;
  for (const auto& texture : json.at("textures")) {
    // The page is this texture's place in the list, so each frame points at the texture that holds
    // it.
    const int page = static_cast<int>(atlas.textures.size());
    atlas.textures.push_back(texture.at("image").get<std::string>());
    for (const auto& frame : texture.at("frames")) {
      atlas.regions.push_back(JsonRegion(frame.at("filename").get<std::string>(), frame, page));
    }
  }
  return atlas;
}

namespace {

// The numbers of a Cocos2d point, size or rectangle text: "{1,2}", "{{1,2},{3,4}}".
std::vector<double> PlistNumbers(const std::string& text) {
  std::vector<double> numbers;
  std::string digits;
  // The appended brace flushes a trailing number; any character other than a digit, '-' or '.'
  // separates numbers, so "{{1,2},{3,4}}" gives 1, 2, 3, 4.
  for (const char c : text + "}") {
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
      digits += c;
    } else if (!digits.empty()) {
      numbers.push_back(std::stod(digits));
      digits.clear();
    }
  }
  return numbers;
}

// The values of a plist dict by their keys; a repeated key is an error.
std::map<std::string, pugi::xml_node> PlistDict(const pugi::xml_node dict) {
  std::map<std::string, pugi::xml_node> values;
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    // Pairs each key with the node right after it. The std::map sorts keys, so callers iterate in
    // name order, and a repeated key throws.
    if (!values.emplace(key.child_value(), key.next_sibling()).second) {
      throw std::runtime_error(std::string("repeated key ") + key.child_value());
    }
  }
  return values;
}

}  // namespace

TReadAtlas ReadCocosPlist(const std::string& text) {
  pugi::xml_document document;
  if (!document.load_string(text.c_str())) throw std::runtime_error("not XML");
  const auto root = PlistDict(document.child("plist").child("dict"));
  const auto metadata = PlistDict(root.at("metadata"));
  // The format value must be the number 3.
  if (metadata.at("format").text().as_int() != 3) throw std::runtime_error("not format 3");
  TReadAtlas atlas{{metadata.at("textureFileName").child_value()}, {}};
  for (const auto& [name, node] : PlistDict(root.at("frames"))) {
    const auto frame = PlistDict(node);
    const auto rect = PlistNumbers(frame.at("textureRect").child_value());
    const auto offset = PlistNumbers(frame.at("spriteOffset").child_value());
    const auto source = PlistNumbers(frame.at("spriteSourceSize").child_value());
    // The region's x, y, w and h come from textureRect, truncated to int. For the trim below,
    // source 100x80 with w 60, h 40 and offset (4, 6) gives offsetX 20 + 4 = 24 and offsetY 20 - 6
    // = 14, with halves truncated toward zero.
    TReadRegion region{name, -1, static_cast<int>(rect.at(0)), static_cast<int>(rect.at(1)),
                       static_cast<int>(rect.at(2)), static_cast<int>(rect.at(3))};
    // The value is a <true/> or <false/> element, so its name decides.
    if (std::string(frame.at("textureRotated").name()) == "true") region.turn = TReadTurn::Clockwise;
    // Cocos2d centres the picture in its whole, moved by the offset (y up).
    region.trim = TReadTrim{static_cast<int>((source.at(0) - region.w) / 2 + offset.at(0)),
                            static_cast<int>((source.at(1) - region.h) / 2 - offset.at(1)),
                            static_cast<int>(source.at(0)), static_cast<int>(source.at(1))};
    atlas.regions.push_back(region);
  }
  return atlas;
}

TReadAtlas ReadCssSprites(const std::string& text) {
  static const std::regex rule(
      R"re(\.([-_A-Za-z0-9]+) \{ background: url\("([^"\\]+)"\) -(\d+)px -(\d+)px no-repeat; )re"
      R"re(width: (\d+)px; height: (\d+)px; box-sizing: content-box;( border: solid transparent; )re"
      R"re(border-width: (\d+)px (\d+)px (\d+)px (\d+)px; background-clip: padding-box; )re"
      R"re(background-origin: padding-box;)? \})re");
  // The regex groups hold the name, the url, the position (as positive numbers), the size, and an
  // optional border block whose widths run top, right, bottom, left in CSS order.
  TReadAtlas atlas;
  for (const std::string& line : Split(text, '\n')) {
    // Skips blank lines and whole-line comments; any other line must match the rule exactly, or
    // the reader throws.
    if (line.empty() || (line.starts_with("/*") && line.ends_with("*/"))) continue;
    std::smatch match;
    if (!std::regex_match(line, match, rule)) throw std::runtime_error("not a sprite rule: " + line);
    // Each distinct url is added once, in the order of first appearance, and the region's page is
    // that url's place in the list.
    const auto page = std::find(atlas.textures.begin(), atlas.textures.end(), match[2].str());
    if (page == atlas.textures.end()) atlas.textures.push_back(match[2]);
    TReadRegion region{match[1], -1, std::stoi(match[3]), std::stoi(match[4]), std::stoi(match[5]),
                       std::stoi(match[6]),
                       static_cast<int>(std::find(atlas.textures.begin(), atlas.textures.end(), match[2].str()) -
                                        atlas.textures.begin())};
    if (match[7].matched) {
      // Example: border 2 3 4 5 with w 10, h 20 gives the trim {5, 2, 5 + 10 + 3 = 18, 2 + 20 + 4
      // = 26}.
      const int left = std::stoi(match[11]), top = std::stoi(match[8]);
      region.trim = TReadTrim{left, top, left + region.w + std::stoi(match[9]), top + region.h + std::stoi(match[10])};
    }
    atlas.regions.push_back(region);
  }
  return atlas;
}

// json-hash and json-array share one reader, which detects the shape itself. Any other key falls
// to ReadLineFormat, which handles "dge" and "cocos" itself and reads every other key as the row
// format without a prefix.
TReadAtlas ReadAtlas(const std::string& bytes, const std::string& key) {
  if (key == "phaser3") return ReadPhaser3(bytes);
  if (key == "cocos2d-plist") return ReadCocosPlist(bytes);
  if (key == "css") return ReadCssSprites(bytes);
  if (key == "libgdx") return ReadLibGdx(bytes);
  if (key == "json-hash" || key == "json-array") return ReadJsonAtlas(bytes);
  if (key == "sparrow") return ReadSparrow(bytes);
  if (key == "bmfont") return ReadBmFontPages(bytes);
  if (key == "bmfont-xml") return ReadBmFontXmlPages(bytes);
  return ReadLineFormat(bytes, key);
}

}  // namespace tessarin
