#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/draw_surface.h"
#include "platform/image.h"
#include "sheet/entry_marks.h"
#include "sheet/glyph_mark.h"
#include "sheet/rgb.h"
#include "support/ti_list.h"

namespace tessarin {

class TRect;
using RectPtr = std::shared_ptr<TRect>;
using RectList = TiList<RectPtr>;

// One sheet entry: a named rectangle that carries an image or, as a spacer, a
// fill colour. Entries are shared (RectPtr); the sheet (TSheet) creates them.

// How an entry's file stood when last compared with the picture read from it.
enum class DiskState { Same, Changed, Missing };

class TRect {
 public:
  // Kinds, as Status() derives them.
  static constexpr int RECT = 0;
  static constexpr int IMAGE = 2;
  static constexpr int ANIMROOT = 4;
  static constexpr int ANIMFRAME = 6;

  std::optional<RectList::Link> link;  // node in the sheet's list; empty once removed
  std::string file;                    // source image path; empty for spacers and made pictures
  double lastMod = 0;                  // modification time of file when last read
  DiskState disk = DiskState::Same;    // file as last compared; not kept in project files
  ImagePtr img;                        // current picture; null for a spacer
  std::deque<ImagePtr> undo;           // earlier pictures, newest first
  // The picture carries effects applied before the project was last opened,
  // whose earlier pictures the project file does not keep.
  bool savedEffects = false;
  std::weak_ptr<TRect> parent;         // animation root of which this is a frame
  RectList aList;                      // frames in frame order, for an animation root
  std::string name;  // unique in the sheet; the sheet indexes it, so only TSheet::Rename changes it there
  int w = 0;
  int h = 0;
  int x = 0;
  int y = 0;
  int charW = 0;  // glyph advance of a font cell; 0 otherwise
  TRGB color;
  int packed = 0;
  // Placed turned a quarter clockwise, as an export that may turn pictures puts it:
  // the entry then covers h x w from (x, y).
  bool turned = false;
  int selected = 0;
  std::optional<TPivot> pivot;          // none: the engine's own default
  std::optional<TNineSlice> nineSlice;  // none: not a nine-slice picture
  std::optional<TGlyphMark> glyph;      // none: not a glyph laid out from a font

  std::string ToString() const { return name; }
  RectPtr Parent() const { return parent.lock(); }
  int CoveredW() const { return turned ? h : w; }
  int CoveredH() const { return turned ? w : h; }

  // 1 when this entry's key under sortMode (0 area, 1 longest side, 2 half perimeter)
  // is greater than the other's, else 0.
  int Compare(const TRect& other, int sortMode) const;
  // RECT, IMAGE, ANIMROOT or ANIMFRAME, later kinds winning.
  int Status() const;

  // Whether the picture differs from its file by applied effects, which a reload would drop.
  bool CarriesEffects() const { return !undo.empty() || savedEffects; }

  // Stacks the current picture (the reference) on the undo stack.
  void PushUndo();
  // Restores the newest stacked picture and its size; nothing on an empty stack.
  void PopUndo();

  // Draws the packed entry at its place: its picture (turned when the entry is), or its colour as a filled rectangle.
  void Draw(DrawSurface& surface) const;
  // Fills a frame of thickness d just outside the packed entry, in the current colour.
  void DrawSurround(DrawSurface& surface, int d) const;
  // Sets black or white, then outlines the packed entry's edge pixels.
  void DrawOver(DrawSurface& surface, int black) const;
  // 1 when the entry is packed and the point lies strictly past its left and top
  // edges and before its right and bottom edges (of the area it covers).
  int IsOver(int mx, int my) const;

  // Copies file, img (the reference), lastMod, name, size, place, colour, pivot, nine-slice and glyph data.
  TRect& CopyFrom(const TRect& src);
  void DoColor(int r, int g, int b) { color.Set(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)); }
};

}  // namespace tessarin
