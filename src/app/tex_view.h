#pragma once

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <optional>

#include "pack/atlas.h"
#include "platform/draw_surface.h"
#include "sheet/canvas_drawing.h"
#include "sheet/mark_geometry.h"
#include "sheet/sheet.h"
#include "support/options.h"

namespace tessarin {

class TCanvas;
class TTexArea;

// The texture view's widgets, settings, atlas and drawing. Drawing renders the
// part of the canvas that the panel shows into a frame held here (at texture
// resolution); the canvas widget shows that frame, enlarged or reduced by the
// zoom without smoothing, when it is asked to paint.
class TView {
 public:
  // Registers the settings, makes the atlas from them, and lays out the panel,
  // canvas and scrollbars in host, which they fill.
  TView(TTexArea& area, const TSheet& sheet, QWidget& host);

  // The seven settings of the view with their defaults.
  void SetDefaultOptions();
  // Draw(true), then UpdateSliders(false).
  void Update();
  // Renders the visible part of the canvas; shows it when flip is set.
  void Draw(bool flip);
  // Shows, hides and sets the scrollbars; force shows both.
  void UpdateSliders(bool force);
  // Draws over the frame that the last Draw left, without clearing it.
  void DrawOnFrame(const std::function<void(DrawSurface&)>& draw);
  // Shows the frame on the canvas.
  void Flip();
  // Paints the frame onto the canvas, and over it the marked entry's marks at
  // the canvas's own resolution; renders the frame first when the canvas or
  // the zoom changed since it was drawn.
  void PaintCanvas(QPainter& painter);
  // Marks the frame as out of date after the canvas moved or changed size.
  void Invalidate() { frameValid_ = false; }
  // How many frames were rendered so far; what the view redraws is part of its behaviour.
  int RenderCount() const { return renders_; }

  // Sets the texture size the canvas shows (the size given, which may be below
  // the atlas's) and sizes the canvas widget for it at the present zoom.
  void SetCanvasTexture(int w, int h);
  // The canvas widget's size for the present texture size and zoom.
  QSize CanvasSize() const;
  // Canvas pixels per texture pixel.
  double Zoom() const { return zoom_; }
  // Sets the zoom and sizes the canvas widget for it.
  void SetZoom(double factor);
  // The texture pixel under a point of the canvas.
  QPoint TexturePoint(const QPoint& canvasPoint) const;

  QWidget* panel = nullptr;
  TCanvas* canvas = nullptr;
  QScrollBar* vSlider = nullptr;
  QScrollBar* hSlider = nullptr;
  TOptions options;
  TTexArea* parent = nullptr;
  TAtlas atlas;
  // The marked entry's marks as a drag has them now, shown in place of its own; none while no drag is on.
  std::optional<TMarks> draggedMarks;

 private:
  // The texture pixels that the panel shows of the canvas.
  QRect VisibleTexture() const;
  void Render();
  // Runs draw on the frame in texture coordinates.
  void PaintFrame(const std::function<void(DrawSurface&)>& draw);
  void UpdateSlider(QScrollBar& slider, bool always, int total, int visible, int canvasPosition, bool force);

  const TSheet& sheet_;
  QSize texture_;  // the texture size the canvas shows
  double zoom_ = 1.0;
  QImage frame_;
  QRect frameArea_;  // the texture pixels frame_ holds
  double frameScale_ = 1.0;  // frame_ pixels per texture pixel: the zoom when below 1
  bool frameValid_ = false;
  int renders_ = 0;
};

}  // namespace tessarin
