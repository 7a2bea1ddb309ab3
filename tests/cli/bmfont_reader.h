#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "fonts/text_line.h"
#include "platform/pixmap.h"

namespace tessarin {

// A bitmap font as an engine reads it from either BMFont form: what it needs
// to draw a line of text.
struct TBmFont {
  struct Char {
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
  };
  int lineHeight = 0;
  int base = 0;
  int size = 0;
  std::map<int, Char> chars;
  std::map<std::pair<int, int>, int> kernings;  // (first, second) -> amount
};

// The key=value fields of a line of the text form; quotes around a value are dropped.
inline std::map<std::string, std::string> TextFields(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    const size_t equals = word.find('=');
    if (equals == std::string::npos) continue;
    std::string value = word.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    fields[word.substr(0, equals)] = value;
  }
  return fields;
}

template <typename Fields>
TBmFont::Char CharOf(const Fields& field) {
  return {field("x"), field("y"), field("width"), field("height"), field("xoffset"), field("yoffset"),
          field("xadvance")};
}

inline TBmFont ReadBmFontText(const std::string& text) {
  TBmFont font;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::string tag = line.substr(0, line.find(' '));
    const auto fields = TextFields(line);
    const auto field = [&fields](const char* key) { return fields.count(key) ? std::stoi(fields.at(key)) : 0; };
    if (tag == "info") font.size = field("size");
    if (tag == "common") {
      font.lineHeight = field("lineHeight");
      font.base = field("base");
    }
    if (tag == "char") font.chars[field("id")] = CharOf(field);
    if (tag == "kerning") font.kernings[{field("first"), field("second")}] = field("amount");
  }
  return font;
}

inline TBmFont ReadBmFontXml(const std::string& xml) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(xml.c_str())) << xml.substr(0, 200);
  const pugi::xml_node root = document.child("font");
  TBmFont font;
  font.size = root.child("info").attribute("size").as_int();
  font.lineHeight = root.child("common").attribute("lineHeight").as_int();
  font.base = root.child("common").attribute("base").as_int();
  for (const pugi::xml_node glyph : root.child("chars").children("char")) {
    const auto field = [&glyph](const char* key) { return glyph.attribute(key).as_int(); };
    font.chars[field("id")] = CharOf(field);
  }
  for (const pugi::xml_node pair : root.child("kernings").children("kerning")) {
    font.kernings[{pair.attribute("first").as_int(), pair.attribute("second").as_int()}] =
        pair.attribute("amount").as_int();
  }
  return font;
}

// Draws the line as a bitmap-font engine does: the pen starts at x, each
// character adds the kerning of the pair it ends, its glyph's pixels are
// drawn from the texture at (pen + xoffset, top + yoffset), then the pen moves
// by xadvance. Characters without a glyph are skipped. Coverage is the
// texture's alpha, laid over the canvas's.
inline void DrawWithEngine(TPixmap& canvas, const TBmFont& font, const TPixmap& texture, std::u32string_view text,
                           int x, int top) {
  int pen = x, previous = -1;
  for (const char32_t c : text) {
    const int code = static_cast<int>(c);
    const auto glyph = font.chars.find(code);
    if (glyph == font.chars.end()) continue;
    if (const auto kerning = font.kernings.find({previous, code}); kerning != font.kernings.end()) {
      pen += kerning->second;
    }
    const TBmFont::Char& g = glyph->second;
    for (int row = 0; row < g.height; ++row) {
      for (int col = 0; col < g.width; ++col) {
        const int cx = pen + g.xoffset + col, cy = top + g.yoffset + row;
        if (cx < 0 || cy < 0 || cx >= canvas.Width() || cy >= canvas.Height()) continue;
        uint8_t& under = canvas.Row(cy)[cx];
        under = CoverOver(AlphaOf(texture.ReadPixel(g.x + col, g.y + row)), under);
      }
    }
    pen += g.xadvance;
    previous = code;
  }
}

}  // namespace tessarin
