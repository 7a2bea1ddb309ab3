// Paints the toolbar and list icon strips of the desktop application and writes
// them as PNG files into the folder given as the only argument:
//
//   draw_icons OUTPUT_FOLDER
//
// Every icon is 16 x 16 and a strip holds its icons side by side. A slot that
// the application shows as a gap between tool buttons is left fully transparent.
//
// Shapes are signed distance functions (negative inside, in pixels) sampled on
// a grid inside each pixel. That gives one code path for the crisp parts and
// the smooth ones: edges on whole pixel coordinates come out hard, curves and
// diagonals come out anti-aliased, and the 1-pixel outline every filled shape
// carries is simply the band of the shape within one pixel of its edge.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "icon_canvas.h"
#include "platform/image_io.h"
#include "platform/pixmap.h"

namespace {

using namespace icons;
using tessarin::PixelFormat;
using tessarin::TPixmap;

constexpr int kIconSide = 16;

// ---------------------------------------------------------------------------
// Building blocks shared by several icons

// Draws a small symbol over the corner of a bigger one, with a clear pixel
// around it so the two do not run together.
void Badge(Icon& icon, const Shape& shape, const Tone& tone) {
  icon.Clear(shape, 1.0f);
  icon.Draw(shape, tone);
}

// The landscape photo: frame, sky, a sun and two hills, in the box (x0, y0)-(x1, y1).
void Picture(Icon& icon, float x0, float y0, float x1, float y1) {
  const float w = x1 - x0, h = y1 - y0;
  icon.Draw(Box(x0, y0, x1, y1), palette::kSky);
  const Shape inside = Box(x0 + 1, y0 + 1, x1 - 1, y1 - 1);
  // The sun is a few pixels across at most, so it is centred on the pixel grid
  // (a corner for an even size, a pixel centre for an odd one) to keep it round
  // and sharp instead of a blur.
  const float sunRadius = h >= 11 ? 2.0f : 1.5f, snap = sunRadius == 2.0f ? 0.0f : 0.5f;
  const Vec sun{std::round(x1 - w * 0.3f - snap) + snap, std::round(y0 + h * 0.35f - snap) + snap};
  icon.Fill(Intersect(Disc(sun, sunRadius), inside), palette::kSun);
  const Shape hills = Union({Disc({x0 + w * 0.3f, y1 + h * 0.12f}, h * 0.52f),
                             Disc({x0 + w * 0.8f, y1 + h * 0.2f}, h * 0.42f)});
  icon.Fill(Intersect(hills, inside), palette::kHill);
}

// Two pictures, one behind the other, in the box (x0, y0)-(x1, y1).
void StackedPictures(Icon& icon, float x0, float y0, float x1, float y1) {
  const float backW = std::round((x1 - x0) * 0.78f), backH = std::round((y1 - y0) * 0.72f);
  // Only the front one shows its scene; a second sun and hills behind it
  // would just be noise at this size.
  icon.Draw(Box(x1 - backW, y0, x1, y0 + backH), palette::kSky);
  Picture(icon, x0, y1 - backH, x0 + backW, y1);
}

enum class Direction { Up, Down, Right };

// A block arrow filling the box (x0, y0)-(x1, y1) and pointing one way.
Shape Arrow(float x0, float y0, float x1, float y1, Direction dir) {
  // Built pointing up in the arrow's own frame (x across it, y from the tip
  // back to the tail), then laid onto the box. Head length and shaft width are
  // whole pixels so the shaft's edges stay sharp.
  const float across = dir == Direction::Right ? y1 - y0 : x1 - x0;
  const float along = dir == Direction::Right ? x1 - x0 : y1 - y0;
  const float head = std::round(across / 2), inset = std::round(across * 0.3f);
  const Vec frame[] = {{across / 2, 0}, {across, head},  {across - inset, head}, {across - inset, along},
                       {inset, along},  {inset, head}, {0, head}};
  std::vector<Vec> points;
  for (const Vec q : frame) {
    switch (dir) {
      case Direction::Up: points.push_back({x0 + q.x, y0 + q.y}); break;
      case Direction::Down: points.push_back({x0 + q.x, y1 - q.y}); break;
      case Direction::Right: points.push_back({x1 - q.y, y0 + q.x}); break;
    }
  }
  return Polygon(std::move(points));
}

// The round status dot.
Shape Dot(Vec centre, float radius) { return Disc(centre, radius); }

// The green "add" badge in the bottom right corner.
void PlusBadge(Icon& icon) {
  Badge(icon, Union({Box(9, 11, 16, 14), Box(11, 9, 14, 16)}), palette::kGreen);
}

// A folder: the back with its tab, then whatever is put in it, then the front.
// Contents should stay right of x = 4 or they hide the tab that makes it a folder.
void Folder(Icon& icon, const std::function<void(Icon&)>& contents) {
  icon.Draw(Union({Box(1, 4, 15, 14), Box(1, 2, 7, 6, 1)}), palette::kFolderBack);
  contents(icon);
  icon.Draw(Box(1, 8, 15, 14), palette::kFolder);
}

// A sheet of paper with a turned-down corner, in the box (x0, y0)-(x1, y1).
void Page(Icon& icon, float x0, float y0, float x1, float y1, bool lines) {
  const float fold = std::round((x1 - x0) * 0.38f);
  icon.Draw(Polygon({{x0, y0}, {x1 - fold, y0}, {x1, y0 + fold}, {x1, y1}, {x0, y1}}), palette::kPaper);
  icon.Draw(Polygon({{x1 - fold, y0}, {x1 - fold, y0 + fold}, {x1, y0 + fold}}), palette::kFold);
  if (!lines) return;
  for (float y = y0 + 3; y <= y1 - 2; y += 2) {
    icon.Fill(Box(x0 + 2, y, y < y0 + fold ? x1 - fold - 1 : x1 - 2, y + 1), palette::kTextLine);
  }
}

// Two chain links side by side in the box (x0, y0)-(x1, y1). A broken link
// has both links cut back where they would hook into each other and a red
// slash through the gap. Small links get a 2-pixel band, which the outline
// fills completely; a 3-pixel band with a 1-pixel light core needs a box at
// least 8 high to leave a hole in each link.
void Link(Icon& icon, float x0, float y0, float x1, float y1, bool broken) {
  const float height = y1 - y0, band = height >= 8 ? 3 : 2;
  const float length = std::round((x1 - x0) * 0.62f);
  auto ring = [&](float left) {
    const Shape outer = Box(left, y0, left + length, y1, height / 2);
    return Subtract(outer, Grow(outer, -band));
  };
  if (!broken) {
    icon.Draw(ring(x0), palette::kSteel);
    icon.Draw(ring(x1 - length), palette::kSteel);
    return;
  }
  const float mid = std::round((x0 + x1) / 2), cut = height >= 8 ? 2 : 1;
  icon.Draw(Intersect(ring(x0), Box(x0, y0, mid - cut, y1)), palette::kSteel);
  icon.Draw(Intersect(ring(x1 - length), Box(mid + cut, y0, x1, y1)), palette::kSteel);
  icon.Fill(Stroke({mid + cut * 0.7f, y0 - 1}, {mid - cut * 0.7f, y1 + 1}, 1.6f), palette::kRed.fill);
}

// A small link along the bottom right of another symbol.
void LinkBadge(Icon& icon, float x0, bool broken) {
  icon.Clear(Box(x0, 10, 16, 16), 1);
  Link(icon, x0, 10, 16, 16, broken);
}

// A cog wheel with a hole in the middle: `teeth` teeth `toothLength` long
// around a body of radius `outer - toothLength`.
Shape Gear(Vec centre, float outer, int teeth, float toothLength, float toothWidth, float hole) {
  const float body = outer - toothLength, step = 2 * kPi / teeth;
  const Shape tooth = Box(body - 1, -toothWidth / 2, outer, toothWidth / 2, 0.5f);
  return [=](Vec p) {
    const Vec d = p - centre;
    // Turn the point into the frame of the nearest tooth, which points along x.
    const float t = std::round(std::atan2(d.y, d.x) / step) * step;
    const Vec q{d.x * std::cos(t) + d.y * std::sin(t), -d.x * std::sin(t) + d.y * std::cos(t)};
    const float wheel = std::min(Length(d) - body, tooth(q));
    return std::max(wheel, hole - Length(d));
  };
}

// Two arrows chasing each other round a circle, each an arc from `from` to
// `to` degrees (and the same half a turn on) ending in a head.
Shape CirclingArrows(Vec centre, float radius, float width, float from, float to) {
  auto head = [&](float angle) {
    const Vec at = centre + Polar(radius, angle), out = Polar(1, angle), ahead = Polar(1, angle + 90);
    const float half = width * 1.03f, length = width * 1.03f;
    return Polygon({at + out * half, at + ahead * length, at - out * half});
  };
  return Union({Arc(centre, radius, width, from, to), head(to),  //
                Arc(centre, radius, width, from + 180, to + 180), head(to + 180)});
}

// The four kinds of sheet entry as they appear in the tree.
void SpacerKind(Icon& icon) { icon.Draw(Box(2, 2, 14, 14, 1), palette::kBlue); }
void ImageKind(Icon& icon) { Picture(icon, 1, 2, 15, 14); }
void AnimationKind(Icon& icon) {
  icon.Draw(Box(1, 2, 15, 14), palette::kFilm);
  for (const float x : {3.0f, 7.0f, 11.0f}) {
    icon.Fill(Box(x, 4, x + 2, 5), palette::kWhite);
    icon.Fill(Box(x, 11, x + 2, 12), palette::kWhite);
  }
  for (const float x : {3.0f, 9.0f}) {
    icon.Fill(Box(x, 6, x + 4, 10), palette::kSky.fill);
    icon.Fill(Box(x, 8, x + 4, 10), palette::kHill);
  }
}
void FramesKind(Icon& icon) { StackedPictures(icon, 1, 1, 15, 15); }

// ---------------------------------------------------------------------------
// The icons

using Painter = std::function<void(Icon&)>;

void BlankPage(Icon& icon) { Page(icon, 3, 1, 13, 15, false); }

void OpenFolder(Icon& icon) {
  Folder(icon, [](Icon& i) { Page(i, 5, 1, 14, 12, true); });
}

void FloppyDisk(Icon& icon) {
  icon.Draw(Polygon({{1, 1}, {13, 1}, {15, 3}, {15, 15}, {1, 15}}), palette::kBlue);
  icon.Fill(Box(4, 2, 12, 6), palette::kShutter);
  icon.Fill(Box(9, 3, 11, 5), palette::kFilm.edge);
  icon.Fill(Box(3, 8, 13, 14), palette::kWhite);
  for (const float y : {10.0f, 12.0f}) icon.Fill(Box(5, y, 11, y + 1), palette::kTextLine);
}

void GearWithArrow(Icon& icon) {
  icon.Draw(Gear({7, 7}, 7, 6, 2, 3.6f, 1.6f), palette::kSteel);
  Badge(icon, Arrow(7, 8, 16, 16, Direction::Right), palette::kGreen);
}

void HalfBlackHalfWhite(Icon& icon) {
  const Shape disc = Disc({8, 8}, 7);
  icon.Draw(disc, palette::kTwoTone);
  icon.Fill(Intersect(Grow(disc, -1), [](Vec p) { return p.x - 8; }), palette::kBlack);
}

void PictureWithPlus(Icon& icon) {
  Picture(icon, 0, 1, 14, 13);
  PlusBadge(icon);
}

void SpacerWithPlus(Icon& icon) {
  SpacerKind(icon);
  PlusBadge(icon);
}

void LetterWithPlus(Icon& icon) {
  // A blocky capital with upright legs: slanted legs this small lose their
  // fill to the outline. Kept to the upper left so the badge hides as little
  // of the right leg as it can.
  const Shape outer =
      Polygon({{0, 13}, {0, 4}, {3, 1}, {7, 1}, {10, 4}, {10, 13}, {6, 13}, {6, 10}, {4, 10}, {4, 13}});
  const Shape counter = Box(4, 4, 6, 7);
  icon.Draw(Subtract(outer, counter), palette::kBlue);
  PlusBadge(icon);
}

void RedCross(Icon& icon) {
  icon.Draw(Union({Stroke({4, 4}, {12, 12}, 4.4f), Stroke({12, 4}, {4, 12}, 4.4f)}), palette::kRed);
}

void ArrowUp(Icon& icon) { icon.Draw(Arrow(2, 1, 14, 15, Direction::Up), palette::kGreen); }
void ArrowDown(Icon& icon) { icon.Draw(Arrow(2, 1, 14, 15, Direction::Down), palette::kGreen); }

void Refresh(Icon& icon) { icon.Draw(CirclingArrows({8, 8}, 5, 3.4f, 50, 150), palette::kGreen); }

void PlayTriangle(Icon& icon) { icon.Draw(Polygon({{3, 1.5f}, {14, 8}, {3, 14.5f}}), palette::kBlue); }

// A kind symbol with its placed / not placed dot in the bottom right corner.
Painter WithStatus(void (*kind)(Icon&), bool placed) {
  return [=](Icon& icon) {
    kind(icon);
    Badge(icon, Dot({13, 13}, 3), placed ? palette::kGreen : palette::kOrange);
  };
}

void RedDot(Icon& icon) { icon.Draw(Dot({8, 8}, 4), palette::kRed); }
void GreenDot(Icon& icon) { icon.Draw(Dot({8, 8}, 4), palette::kGreen); }

void LinkIcon(Icon& icon) { Link(icon, 0, 4, 16, 12, false); }
void BrokenLink(Icon& icon) { Link(icon, 0, 4, 16, 12, true); }

void BrokenLinkOnGlobe(Icon& icon) {
  const Vec centre{7.5f, 7.5f};
  const float radius = 7;
  icon.Draw(Disc(centre, radius), palette::kBlue);
  // Grid lines sit on whole pixels so they stay one sharp pixel wide.
  const Shape grid = Union({EllipseLine(centre, 3.2f, radius, 1.0f), Box(7, 0, 8, 16), Box(0, 7, 16, 8),
                            Box(0, 3, 16, 4), Box(0, 11, 16, 12)});
  icon.Fill(Intersect(grid, Disc(centre, radius - 1)), palette::kGlobeLine);
  LinkBadge(icon, 5, true);
}

void StackedPicturesWithLink(Icon& icon) {
  FramesKind(icon);
  LinkBadge(icon, 6, false);
}

void FolderWithPicture(Icon& icon) {
  Folder(icon, [](Icon& i) { Picture(i, 4, 1, 15, 10); });
}

// ---------------------------------------------------------------------------
// The strips

struct Strip {
  const char* file;
  std::vector<Painter> icons;  // an empty painter is a separator slot
  int trailingColumns = 0;     // transparent columns after the last icon
};

bool WriteStrip(const Strip& strip, const std::filesystem::path& folder) {
  const int width = static_cast<int>(strip.icons.size()) * kIconSide + strip.trailingColumns;
  TPixmap pixmap(width, kIconSide, PixelFormat::RGBA8888);  // starts fully transparent
  for (size_t i = 0; i < strip.icons.size(); ++i) {
    if (!strip.icons[i]) continue;
    Icon icon(kIconSide);
    strip.icons[i](icon);
    icon.CopyTo(pixmap, static_cast<int>(i) * kIconSide);
  }
  const std::string path = (folder / strip.file).string();
  if (tessarin::WritePng(pixmap, path, 9)) return true;
  std::fprintf(stderr, "draw_icons: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argc > 0 ? argv[0] : "draw_icons");
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "draw_icons: cannot create %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }

  const Painter gap;
  const std::vector<Strip> strips = {
      {"mainToolbar.png", {BlankPage, OpenFolder, FloppyDisk, gap, GearWithArrow, gap, HalfBlackHalfWhite}},
      {"listboxToolbar.png", {PictureWithPlus, SpacerWithPlus, LetterWithPlus, gap, RedCross}},
      {"listboxBottomToolbar.png", {ArrowUp, ArrowDown, gap, Refresh}},
      {"treeicons2.png",
       {WithStatus(SpacerKind, false), WithStatus(SpacerKind, true), WithStatus(ImageKind, false),
        WithStatus(ImageKind, true), WithStatus(AnimationKind, false), WithStatus(AnimationKind, true),
        WithStatus(FramesKind, false), WithStatus(FramesKind, true)}},
      {"treeicons.png", {RedDot, GreenDot}},
      {"animListBox.png", {ArrowUp, ArrowDown, gap, PlayTriangle}},
      {"popmenu.png",
       {LinkIcon, BrokenLink, BrokenLinkOnGlobe, StackedPicturesWithLink, FramesKind, FolderWithPicture, RedCross},
       2},
  };
  bool ok = true;
  for (const Strip& strip : strips) ok = WriteStrip(strip, folder) && ok;
  return ok ? 0 : 1;
}
