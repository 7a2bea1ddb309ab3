/*
 * Turns a pixmap into a QImage for drawing. Most formats are wrapped over the pixmap's own rows
 * and pitch, using the Qt format with the same byte layout. The 8-bit alpha format has no such
 * match, so it is copied pixel by pixel into a new 32-bit ARGB image.
 */
#include "app/pixmap_image.h"

namespace tessarin {
namespace {

// Gives the Qt format whose bytes match the pixel format; Alpha8, and any value not listed, gives
// Format_Invalid.
QImage::Format QtFormat(PixelFormat format) {
  switch (format) {
    case PixelFormat::Grey8:
      return QImage::Format_Grayscale8;
    case PixelFormat::BGR888:
      return QImage::Format_BGR888;
    case PixelFormat::RGB888:
      return QImage::Format_RGB888;
    case PixelFormat::BGRA8888:
      // Bytes B, G, R, A are Qt's 32-bit ARGB on a little-endian machine.
      return QImage::Format_ARGB32;
    case PixelFormat::RGBA8888:
      return QImage::Format_RGBA8888;
    case PixelFormat::Alpha8:
      break;
  }
  return QImage::Format_Invalid;
}

// Built row by row: each value ReadPixel gives is stored unchanged as one ARGB32 pixel of the new
// image.
QImage WhiteWithAlpha(const TPixmap& pixmap) {
  QImage image(pixmap.Width(), pixmap.Height(), QImage::Format_ARGB32);
  for (int y = 0; y < pixmap.Height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < pixmap.Width(); ++x) row[x] = pixmap.ReadPixel(x, y);
  }
  return image;
}

}  // namespace

QImage PixmapImage(const TPixmap& pixmap) {
  // An empty pixmap gives a null QImage before Row(0) is read.
  if (pixmap.Empty()) return {};
  if (pixmap.Format() == PixelFormat::Alpha8) return WhiteWithAlpha(pixmap);
  return QImage(pixmap.Row(0), pixmap.Width(), pixmap.Height(), pixmap.Pitch(), QtFormat(pixmap.Format()));
}

}  // namespace tessarin
