/*
 * Builds the texture view: its options and atlas, and a coloured panel that holds the canvas, laid
 * out in a grid on the host with a scrollbar beside and one below. Render draws only the texture
 * pixels the panel shows into an off-screen frame, at the zoom when zoomed out and at full size
 * otherwise. PaintCanvas stretches that frame onto the canvas and adds the marked entry's marks at
 * canvas resolution. PaintCanvas and DrawOnFrame render first whenever frameValid_ is false, and
 * DrawOnFrame paints overlays onto the current frame until the next Render. Each scrollbar's value
 * mirrors minus the canvas position on its axis.
 */
#include "app/tex_view.h"

#include <QGridLayout>
#include <algorithm>
#include <cmath>

#include "app/painter_surface.h"
#include "app/tex_canvas.h"
#include "sheet/mark_drawing.h"

namespace tessarin {

TView::TView(TTexArea& area, const TSheet& sheet, QWidget& host) : parent(&area), sheet_(sheet) {
  SetDefaultOptions();
  // SetDefaultOptions must run first, because the starting texture size and spacing are read from
  // the options.
  const int width = options.GetInt("Texture Width"), height = options.GetInt("Texture Height");
  atlas = TAtlas::Create(width, height, options.GetInt("Spacing"));

  panel = new QWidget(&host);
  panel->setMouseTracking(true);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, QColor(145, 145, 165));
  panel->setPalette(palette);
  // The panel takes what the window leaves; it is centred on the canvas once it has its size.
  panel->setMinimumSize(64, 64);
  panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  canvas = new TCanvas(*this, *panel);
  // Called only once the canvas exists, since it resizes the canvas.
  SetCanvasTexture(width, height);

  vSlider = new QScrollBar(Qt::Vertical, &host);
  hSlider = new QScrollBar(Qt::Horizontal, &host);
  auto* grid = new QGridLayout(&host);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(panel, 0, 0);
  grid->addWidget(vSlider, 0, 1);
  grid->addWidget(hSlider, 1, 0);
  // With force false, each slider shows only when its option is on or the canvas overflows the
  // panel.
  UpdateSliders(false);
}

void TView::SetDefaultOptions() {
  options.NewIntOpt(256, "Texture Width", "The width of the texture");
  options.NewIntOpt(256, "Texture Height", "The height of the texture");
  options.NewIntOpt(1, "Spacing", "The amount of pixel spacing around each image");
  options.NewBoolOpt(1, "Show HSlider", "Always show horizontal slider, even when texture is smaller than canvas");
  options.NewBoolOpt(1, "Show VSlider", "Always show vertical slider, even when texture is smaller than canvas");
  options.NewBoolOpt(1, "Transparent Background", "Use a transparent or color background");
  options.NewBoolOpt(1, "Auto Font Cell Size", "When changing the font size, automatically adjust the cell size");
}

void TView::SetCanvasTexture(int w, int h) {
  // Negative sizes become 0, which gives an empty canvas and an empty frame.
  texture_ = QSize(std::max(0, w), std::max(0, h));
  canvas->resize(CanvasSize());
  Invalidate();
}

void TView::SetZoom(double factor) {
  zoom_ = factor;
  canvas->resize(CanvasSize());
  Invalidate();
}

QSize TView::CanvasSize() const {
  // A 256-wide texture gives 192 at zoom 0.75 and 8 at zoom 1/32; lround rounds halves away from
  // zero.
  return QSize(static_cast<int>(std::lround(texture_.width() * zoom_)),
               static_cast<int>(std::lround(texture_.height() * zoom_)));
}

QPoint TView::TexturePoint(const QPoint& canvasPoint) const {
  // floor rather than truncation, so points left of or above the canvas map to negative texture
  // pixels: at zoom 2, x = -1 gives -1 and x = 5 gives 2.
  return QPoint(static_cast<int>(std::floor(canvasPoint.x() / zoom_)),
                static_cast<int>(std::floor(canvasPoint.y() / zoom_)));
}

void TView::Update() {
  Draw(true);
  // Unlike Show, this does not force the sliders, so those the options hide stay hidden while the
  // canvas fits.
  UpdateSliders(false);
}

QRect TView::VisibleTexture() const {
  // The panel's area in canvas pixels, cut to the canvas, then widened to whole texture pixels.
  const QRect shown = QRect(-canvas->pos(), panel->size()).intersected(QRect(QPoint(0, 0), canvas->size()));
  if (shown.isEmpty()) return {};
  const QPoint first = TexturePoint(shown.topLeft());
  // At zoom 2, canvas pixels 0..9 give (9 + 1) / 2 = 5, so texture pixels 0..4; at zoom 0.5 they
  // reach texture pixel 19, capped by the texture's size.
  const int right = static_cast<int>(std::ceil((shown.right() + 1) / zoom_));
  const int bottom = static_cast<int>(std::ceil((shown.bottom() + 1) / zoom_));
  return QRect(first, QPoint(std::min(right, texture_.width()) - 1, std::min(bottom, texture_.height()) - 1));
}

void TView::Render() {
  frameArea_ = VisibleTexture();
  frameValid_ = true;
  ++renders_;
  // frameValid_ is set even for an empty area, so PaintCanvas and DrawOnFrame do not render it
  // again on their own.
  if (frameArea_.isEmpty()) return;
  // Zoomed out, the frame holds only the pixels shown, so that a whole large texture costs no more than the panel.
  frameScale_ = std::min(zoom_, 1.0);
  // A 1000-pixel-wide area gives a 250-wide frame at zoom 0.25; at zoom 4 it stays 1000 wide and
  // PaintCanvas scales it up.
  const QSize size(static_cast<int>(std::ceil(frameArea_.width() * frameScale_)),
                   static_cast<int>(std::ceil(frameArea_.height() * frameScale_)));
  if (frame_.size() != size) frame_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  // The checkerboard is anchored to the canvas's place, counted in texture pixels.
  const QPoint place = canvas->pos();
  // The canvas place divided by the zoom, truncated toward zero.
  const TCanvasLook look{static_cast<int>(place.x() / zoom_), static_cast<int>(place.y() / zoom_), texture_.width(),
                         texture_.height(), options.GetBool("Transparent Background") != 0};
  PaintFrame([&](DrawSurface& surface) {
    DrawCanvas(surface, sheet_, look, {frameArea_.x(), frameArea_.y(), frameArea_.width(), frameArea_.height()});
  });
}

void TView::PaintFrame(const std::function<void(DrawSurface&)>& draw) {
  QPainter painter(&frame_);
  // Scaling then translating maps texture point frameArea_.topLeft() to the frame's origin, so
  // callers draw in texture pixels.
  painter.scale(frameScale_, frameScale_);
  painter.translate(-frameArea_.topLeft());
  TPainterSurface surface(painter, frameArea_);
  draw(surface);
}

void TView::Draw(bool flip) {
  Render();
  if (flip) Flip();
}

void TView::DrawOnFrame(const std::function<void(DrawSurface&)>& draw) {
  // An overlay needs a frame to land on; it lasts only until the next Render replaces the frame.
  if (!frameValid_) Render();
  if (frameArea_.isEmpty()) return;
  PaintFrame(draw);
}

// Only schedules a repaint; the frame reaches the screen in the canvas's paintEvent.
void TView::Flip() { canvas->update(); }

void TView::PaintCanvas(QPainter& painter) {
  if (!frameValid_) Render();
  if (frameArea_.isEmpty()) return;
  // Nearest-pixel scaling keeps texture pixels sharp when zoomed in.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The frame's texture area in canvas pixels: zoomed out, this equals the frame's size; zoomed
  // in, the full-size frame is stretched by the zoom.
  const QRectF target(frameArea_.x() * zoom_, frameArea_.y() * zoom_, frameArea_.width() * zoom_,
                      frameArea_.height() * zoom_);
  painter.drawImage(target, frame_);
  // Marks are drawn onto the canvas after the frame rather than into it; while a drag is under
  // way, draggedMarks stand in for the entry's own marks.
  if (const RectPtr marked = MarkedEntry(sheet_)) {
    TPainterSurface surface(painter, QRect(QPoint(0, 0), canvas->size()));
    DrawMarks(surface, *marked, draggedMarks.value_or(TMarks::Of(*marked)), zoom_);
  }
}

void TView::UpdateSlider(QScrollBar& slider, bool always, int total, int visible, int canvasPosition, bool force) {
  // A slider is hidden only when its option is off, the canvas fits and force is false.
  if (!(always || total > visible || force)) {
    slider.hide();
    return;
  }
  // Setting the range may move the position, which must not scroll the canvas.
  const QSignalBlocker quiet(slider);
  // A 1000-pixel canvas in a 300-pixel panel gives range 0..700 and page step 300; a canvas at
  // -250 gives value 250.
  slider.setRange(0, std::max(0, total - visible));
  slider.setPageStep(visible);
  slider.setSingleStep(16);
  slider.setValue(std::max(0, -canvasPosition));
  slider.show();
}

void TView::UpdateSliders(bool force) {
  const QSize size = CanvasSize();
  UpdateSlider(*hSlider, options.GetBool("Show HSlider") != 0, size.width(), panel->width(), canvas->x(), force);
  UpdateSlider(*vSlider, options.GetBool("Show VSlider") != 0, size.height(), panel->height(), canvas->y(), force);
}

}  // namespace tessarin
