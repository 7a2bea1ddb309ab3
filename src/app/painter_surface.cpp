/*
 * Implements the core's drawing surface over a QPainter. The setters keep colour, alpha and origin
 * as state and set the blend mode on the painter, and each draw call applies them. Every draw
 * first clips its rectangle, shifted by the origin, against the visible area in 64-bit arithmetic
 * and does nothing when nothing of it shows. Straight lines become filled bands, images are tinted
 * unless the colour is white, and coverage maps become the current colour with scaled alpha.
 */
#include "app/painter_surface.h"

#include <algorithm>
#include <cstdlib>

#include "app/pixmap_image.h"

namespace tessarin {
namespace {

// A copy of the image with each channel scaled by the colour, as tinted drawing wants.
QImage Tinted(const QImage& image, const QColor& tint) {
  // ARGB32 gives every pixel as one QRgb per scanline, whatever the source format.
  QImage copy = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < copy.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
    for (int x = 0; x < copy.width(); ++x) {
      const QRgb p = row[x];
      // Integer scaling: a red of 200 under a tint red of 128 becomes 200 * 128 / 255 = 100; alpha
      // is kept.
      row[x] = qRgba(qRed(p) * tint.red() / 255, qGreen(p) * tint.green() / 255, qBlue(p) * tint.blue() / 255,
                     qAlpha(p));
    }
  }
  return copy;
}

}  // namespace

TPainterSurface::TPainterSurface(QPainter& painter, const QRect& visible) : painter_(painter), visible_(visible) {
  // With both hints off, rectangles, lines and images land on whole pixels without blended edges.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void TPainterSurface::SetColor(int r, int g, int b) {
  red_ = std::clamp(r, 0, 255);
  green_ = std::clamp(g, 0, 255);
  blue_ = std::clamp(b, 0, 255);
}

void TPainterSurface::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

void TPainterSurface::SetBlend(BlendMode mode) {
  // Additive adds the source colours onto the target; every other mode draws over it.
  painter_.setCompositionMode(mode == BlendMode::Additive ? QPainter::CompositionMode_Plus
                                                          : QPainter::CompositionMode_SourceOver);
}

void TPainterSurface::SetOrigin(int x, int y) { origin_ = QPoint(x, y); }

// Alpha is stored as 0 to 1; 0.5 becomes qRound(127.5) = 128.
QColor TPainterSurface::Current() const { return QColor(red_, green_, blue_, qRound(alpha_ * 255)); }

QRect TPainterSurface::Visible(int x, int y, long long w, long long h) const {
  if (w <= 0 || h <= 0) return {};
  // Clip in 64 bits first: sizes from a sheet may be far beyond what QRect holds.
  const long long left = std::max<long long>(static_cast<long long>(x) + origin_.x(), visible_.left());
  const long long top = std::max<long long>(static_cast<long long>(y) + origin_.y(), visible_.top());
  // QRect's right edge is inclusive, so one is added: a visible area 0 to 99 ends at 100.
  const long long right = std::min<long long>(static_cast<long long>(x) + origin_.x() + w, visible_.right() + 1LL);
  const long long bottom = std::min<long long>(static_cast<long long>(y) + origin_.y() + h, visible_.bottom() + 1LL);
  if (left >= right || top >= bottom) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

void TPainterSurface::DrawRect(int x, int y, int w, int h) {
  const QRect area = Visible(x, y, w, h);
  if (!area.isEmpty()) painter_.fillRect(area, Current());
}

void TPainterSurface::DrawLine(int x1, int y1, int x2, int y2) {
  if (x1 == x2 || y1 == y2) {
    // Straight lines are the edges of entries: a filled one-pixel band covers
    // exactly the pixels from one end to the other, both included.
    DrawRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
    return;
  }
  // Only the bounding box is checked; a diagonal that shows at all is drawn whole and clipped by
  // the painter.
  if (Visible(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1LL, std::abs(y2 - y1) + 1LL).isEmpty()) return;
  painter_.setPen(QPen(Current(), 0));
  const QPoint a = QPoint(x1, y1) + origin_, b = QPoint(x2, y2) + origin_;
  painter_.drawLine(a, b);
  // Drawing the end point as well makes both ends covered, as in the straight case.
  painter_.drawPoint(b);
  painter_.setPen(Qt::NoPen);
}

void TPainterSurface::DrawImage(const TImage& image, int x, int y) {
  if (Visible(x, y, image.Width(), image.Height()).isEmpty()) return;
  const QImage source = PixmapImage(image.Lock());
  const bool white = red_ == 255 && green_ == 255 && blue_ == 255;
  painter_.setOpacity(alpha_);
  // The image is drawn at full size; the opacity carries the alpha and is reset afterwards so that
  // it does not affect later draws.
  painter_.drawImage(QPoint(x, y) + origin_, white ? source : Tinted(source, Current()));
  painter_.setOpacity(1.0);
}

void TPainterSurface::DrawCoverage(const TPixmap& coverage, int x, int y) {
  if (Visible(x, y, coverage.Width(), coverage.Height()).isEmpty()) return;
  // The current colour everywhere, its alpha scaled by the coverage.
  const QColor colour = Current();
  QImage tinted(coverage.Width(), coverage.Height(), QImage::Format_ARGB32);
  for (int row = 0; row < coverage.Height(); ++row) {
    auto* out = reinterpret_cast<QRgb*>(tinted.scanLine(row));
    for (int col = 0; col < coverage.Width(); ++col) {
      // Coverage scales the colour's alpha: alpha 255 with coverage 128 gives 128.
      out[col] = qRgba(colour.red(), colour.green(), colour.blue(), colour.alpha() * AlphaOf(coverage.ReadPixel(col, row)) / 255);
    }
  }
  painter_.drawImage(QPoint(x, y) + origin_, tinted);
}

}  // namespace tessarin
