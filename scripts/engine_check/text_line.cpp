// Writes the font's own layout of one line of text as an 8-bit grey PGM: the
// coverage of every glyph where the font puts it, the line's top-left corner
// one font size in from the picture's, with a font size of room around it.
// The engine check compares the engines' drawing of a bitmap font with it.
//
//   tessarin-text-line FONT SIZE KERNING(0|1) TEXT OUT.pgm
#include <cstdio>
#include <fstream>
#include <string>

#include "fonts/text_line.h"
#include "support/latin1.h"

int main(int argc, char** argv) {
  using namespace tessarin;
  if (argc != 6) {
    std::fprintf(stderr, "usage: tessarin-text-line FONT SIZE KERNING(0|1) TEXT OUT.pgm\n");
    return 1;
  }
  const int size = std::stoi(argv[2]);
  const FontPtr font = TMIFont::Load(argv[1], size, TMIFont::SMOOTH);
  const auto codes = CodePoints(argv[4]);
  if (!font || !codes) {
    std::fprintf(stderr, "tessarin-text-line: cannot load %s or the text is not UTF-8\n", argv[1]);
    return 1;
  }
  const std::u32string text(codes->begin(), codes->end());
  const std::vector<TLineGlyph> line = LayOutLine(*font, text, std::string(argv[3]) == "1");
  const int width = (line.empty() ? 0 : line.back().penX + line.back().glyph.advance) + 2 * size;
  TPixmap canvas(width, font->TextHeight() + 2 * size, PixelFormat::Alpha8);
  DrawLine(canvas, line, size, size + font->Ascender());
  std::ofstream out(argv[5], std::ios::binary);
  out << "P5\n" << canvas.Width() << " " << canvas.Height() << "\n255\n";
  for (int y = 0; y < canvas.Height(); ++y) out.write(reinterpret_cast<const char*>(canvas.Row(y)), canvas.Width());
  return out ? 0 : 1;
}
