#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

#include "platform/draw_surface.h"

namespace tessarin {

// The drawing surface of the application's canvases, on a QPainter. Additive
// blending is QPainter's Plus mode. Anything that lies wholly outside `visible`
// (in the painter's coordinates) is skipped before it reaches the painter, so a
// sheet of thousands of entries costs a bounds test for each entry off screen.
class TPainterSurface final : public DrawSurface {
 public:
  TPainterSurface(QPainter& painter, const QRect& visible);

  void SetColor(int r, int g, int b) override;
  void SetAlpha(float alpha) override;
  void SetBlend(BlendMode mode) override;
  void SetOrigin(int x, int y) override;
  void DrawRect(int x, int y, int w, int h) override;
  void DrawLine(int x1, int y1, int x2, int y2) override;
  void DrawImage(const TImage& image, int x, int y) override;
  void DrawCoverage(const TPixmap& coverage, int x, int y) override;

 private:
  // The rectangle x, y, w, h moved by the origin and clipped to what is visible;
  // empty when nothing of it is.
  QRect Visible(int x, int y, long long w, long long h) const;
  QColor Current() const;

  QPainter& painter_;
  QRect visible_;
  int red_ = 255, green_ = 255, blue_ = 255;
  float alpha_ = 1.0f;
  QPoint origin_;
};

}  // namespace tessarin
