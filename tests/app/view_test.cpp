/*
 * These tests drive a real main window through the AppTest fixture and check what its texture view
 * and window layout show. They cover page selection with multipacking, canvas centring and
 * scrolling, selection and hover drawing, zoom and zoom-to-fit, list heights and window placement.
 * Most checks read back pixels with Shown(), or compare render counts and canvas positions before
 * and after an action. The default texture is 256 x 256, which is why a fitting canvas sits at
 * half the panel size minus 128. ViewTest adds short readers for the render count, canvas position
 * and panel size, and a background toggle.
 */
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

#include "app/command_table.h"
#include "app/window_placement.h"
#include "app_fixture.h"

namespace tessarin {
namespace {

// kLight and kSquare are the two checkerboard colours, kPlain is the plain background, and kPanel
// is the panel area beside the canvas.
const QRgb kLight = qRgb(225, 225, 245);
const QRgb kSquare = qRgb(180, 180, 205);
const QRgb kPlain = qRgb(50, 100, 250);
const QRgb kPanel = qRgb(145, 145, 165);

class ViewTest : public AppTest {
 protected:
  // The tests compare differences in this count, never its absolute value, so earlier redraws
  // during setup do not matter.
  int Renders() { return Area().View().RenderCount(); }
  QPoint CanvasPlace() { return Canvas().pos(); }
  QSize PanelSize() { return Area().View().panel->size(); }
  // The background switch is the seventh toolbar slot, and pressing it twice brings back the
  // checkerboard.
  void ToggleBackground() { Press(window->MainToolbarSlots()[6]); }
};

// With pages, the texture view shows one page at a time, chosen in the
// toolbar, and the status bar always tells what no page holds.
TEST_F(ViewTest, PagesAreShownOneAtATimeAndWhatIsNotPlacedIsCounted) {
  for (const char* name : {"a", "b", "c"}) AddPicture(name, 10, 10);
  const RectPtr big = AddPicture("big", 20, 20);
  // On a 16 x 16 texture only one 10 x 10 picture fits, so b, c and big stay unplaced: "3 not
  // placed".
  window->Document().SetTexture("Size", {16, 16, 1});
  EXPECT_EQ(window->PlacedLabel().text(), "3 not placed");  // one page: a alone fits
  TExportSettings settings = window->Document().ExportSettings();
  // With multipack each 10 x 10 picture gets a page of its own, giving 3 pages, and only big, at
  // 20 x 20, never fits.
  settings.atlas.multipack = true;
  window->Document().SetExportSettings("Pages", settings);
  QSpinBox& page = window->PageBox();
  EXPECT_EQ(page.maximum(), 3);
  EXPECT_TRUE(window->PageControl().isVisible());
  EXPECT_EQ(window->PlacedLabel().text(), "1 not placed");  // big is larger than a page
  // This joins, in sheet order, the names of entries flagged as packed; only the page being shown
  // counts.
  const auto packed = [this] {
    std::string names;
    for (const auto& entry : Sheet().rectList) names += entry->packed ? entry->name : "";
    return names;
  };
  EXPECT_EQ(packed(), "a");
  page.setValue(3);
  EXPECT_EQ(packed(), "c");
  EXPECT_EQ(Sheet().FindName("c")->x, 0);
  // Undo reverts the multipack setting, so the page control hides again and big is still unpacked.
  window->Document().Undo();  // back to one page
  EXPECT_FALSE(window->PageControl().isVisible());
  EXPECT_EQ(big->packed, 0);
}

TEST_F(ViewTest, CanvasIsCentredAndTheCheckerboardStartsAtItsCorner) {
  const QSize panel = PanelSize();
  // For example, with a 600 x 400 panel the 256-pixel canvas lands at (172, 72).
  EXPECT_EQ(CanvasPlace(), QPoint(panel.width() / 2 - 128, panel.height() / 2 - 128));
  Area().Show(0, 0);
  const QImage shown = Shown();
  // The cells are 16 pixels wide: (16, 0) falls in column 1 and row 0, so it is light, while (255,
  // 255) falls in column 15 and row 15, an even sum, so it is a square cell.
  EXPECT_EQ(shown.pixel(0, 0), kSquare);
  EXPECT_EQ(shown.pixel(15, 15), kSquare);
  EXPECT_EQ(shown.pixel(16, 0), kLight);
  EXPECT_EQ(shown.pixel(16, 16), kSquare);
  EXPECT_EQ(shown.pixel(255, 255), kSquare);
  EXPECT_EQ(shown.pixel(255, 0), kLight);
  // The panel shows its own colour beside the canvas.
  EXPECT_EQ(Area().View().panel->grab().toImage().pixel(panel.width() - 1, panel.height() - 1), kPanel);
}

TEST_F(ViewTest, ALargeTextureStartsAtItsTopLeftAndScrollsWithTheScrollbars) {
  // At 1024 x 1024 the texture is larger than the panel, so it is pinned at the origin rather than
  // centred.
  Enter(window->WidthCombo(), "1024");
  Enter(window->HeightCombo(), "1024");
  const QSize panel = PanelSize();
  EXPECT_EQ(CanvasPlace(), QPoint(0, 0));
  QScrollBar& h = *Area().View().hSlider;
  QScrollBar& v = *Area().View().vSlider;
  EXPECT_TRUE(h.isVisible());
  EXPECT_EQ(h.value(), 0);
  EXPECT_EQ(v.value(), 0);
  // The scroll range plus one page equals the texture width, so the slider cannot scroll past the
  // texture's right edge.
  EXPECT_EQ(h.maximum(), 1024 - panel.width());
  EXPECT_EQ(h.pageStep(), panel.width());

  h.setValue(40);
  EXPECT_EQ(CanvasPlace().x(), -40);
  // Scrolled 40 pixels, the squares' columns start at canvas x = -40: -8 .. 7, 24 .. 39, 56 .. 71.
  const QImage shown = Shown();
  // Canvas x 40 to 55 lies between the square columns 24 to 39 and 56 to 71, so it is light.
  EXPECT_EQ(shown.pixel(40, 0), kLight);
  EXPECT_EQ(shown.pixel(55, 0), kLight);
  EXPECT_EQ(shown.pixel(56, 0), kSquare);

  // Growing the window keeps a texture that does not fit at its scroll position.
  window->resize(900, 650);
  QApplication::processEvents();
  // 900 x 650 still leaves the 1024 texture larger than the panel, so the scroll offset of -40 is
  // kept.
  EXPECT_EQ(CanvasPlace(), QPoint(-40, 0));
}

TEST_F(ViewTest, GrowingTheWindowKeepsATextureThatFitsCentred) {
  // The default 256 texture fits the larger panel, so it is recentred from the new panel size.
  window->resize(1000, 700);
  QApplication::processEvents();
  const QSize panel = PanelSize();
  EXPECT_EQ(CanvasPlace(), QPoint(panel.width() / 2 - 128, panel.height() / 2 - 128));
}

TEST_F(ViewTest, EntriesSelectionFrameAndLitFrames) {
  RectPtr root = AddPicture("root", 20, 20, 0xFF102030);
  RectPtr frame = AddPicture("frame", 10, 10, 0xFF102030);
  // gap is placed at (-10, -10) and given its own colour, so its pixels can be told apart from the
  // two linked pictures.
  RectPtr gap = Sheet().Create("gap", 6, 6, -10, -10);
  gap->DoColor(9, 8, 7);
  TSheet::LinkFrame(root, frame);
  window->RefreshSheet(1);
  // These asserts fix a one-pixel spacing: root covers 0 to 19, frame starts at 21 and ends at 30,
  // and gap starts at 32.
  ASSERT_EQ(frame->x, 21);
  ASSERT_EQ(gap->x, 32);
  QImage shown = Shown();
  EXPECT_EQ(shown.pixel(5, 5), qRgb(16, 32, 48));
  EXPECT_EQ(shown.pixel(frame->x, 0), qRgb(16, 32, 48));
  EXPECT_EQ(shown.pixel(gap->x + 5, 5), qRgb(9, 8, 7));

  window->EntryList().selectionModel()->select(window->EntryRows().index(0), QItemSelectionModel::ClearAndSelect);
  shown = Shown();
  // The selected root is framed 4 pixels wide just outside it, and its frames light up additively.
  EXPECT_EQ(shown.pixel(20, 10), qRgb(200, 200, 255));
  EXPECT_EQ(shown.pixel(23, 24 - 1), qRgb(200, 200, 255));
  EXPECT_EQ(shown.pixel(10, 20), qRgb(200, 200, 255));
  // Lighting adds 80 to each channel: 16, 32 and 48 become 96, 112 and 128.
  EXPECT_EQ(shown.pixel(frame->x + 5, 5), qRgb(96, 112, 128));
  EXPECT_EQ(shown.pixel(5, 5), qRgb(16, 32, 48));
}

TEST_F(ViewTest, HoverOutlinesTheEntryRedrawsOnlyOnChangeAndWritesTheStatus) {
  RectPtr a = AddPicture("a", 20, 20, 0xFF102030);
  RectPtr b = AddPicture("b", 20, 30, 0xFF102030);
  window->RefreshSheet(1);
  int renders = Renders();
  MoveOnCanvas(5, 5);
  EXPECT_EQ(Renders(), renders + 1);
  EXPECT_EQ(Status(), "a  -  X,Y: 0,0  WxH: 20,20  Undo: 0");
  QImage shown = Shown();
  // The black outline lies on the entry's own edge pixels, while (1, 1) just inside keeps the
  // picture colour.
  EXPECT_EQ(shown.pixel(0, 10), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(19, 19), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(1, 1), qRgb(16, 32, 48));

  MoveOnCanvas(10, 12);  // within a: a hit test and nothing more
  EXPECT_EQ(Renders(), renders + 1);
  // b is placed at x 21, as the status line confirms, so this move leaves a and enters b directly.
  MoveOnCanvas(b->x + 3, 3);  // straight onto the neighbour
  EXPECT_EQ(Renders(), renders + 2);
  EXPECT_EQ(Status(), "b  -  X,Y: 21,0  WxH: 20,30  Undo: 0");
  EXPECT_EQ(Area().lastRect, b);
  shown = Shown();
  EXPECT_EQ(shown.pixel(0, 10), qRgb(16, 32, 48));
  EXPECT_EQ(shown.pixel(b->x, 10), qRgb(0, 0, 0));

  // Leaving every entry redraws once to remove the outline, clears lastRect and leaves the status
  // text as it was.
  MoveOnCanvas(100, 100);  // onto empty canvas: one redraw, the status stays
  EXPECT_EQ(Renders(), renders + 3);
  EXPECT_EQ(Status(), "b  -  X,Y: 21,0  WxH: 20,30  Undo: 0");
  EXPECT_EQ(Area().lastRect, nullptr);
  EXPECT_EQ(Shown().pixel(b->x, 10), qRgb(16, 32, 48));
  MoveOnCanvas(101, 100);
  EXPECT_EQ(Renders(), renders + 3);
  // On the panel outside the canvas every move redraws.
  SendMouse(*Area().View().panel, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton);
  EXPECT_EQ(Renders(), renders + 4);

  // On the plain background the outline is white.
  ToggleBackground();
  MoveOnCanvas(5, 5);
  shown = Shown();
  EXPECT_EQ(shown.pixel(100, 100), kPlain);
  EXPECT_EQ(shown.pixel(0, 10), qRgb(255, 255, 255));
  ToggleBackground();
  const QRgb back = Shown().pixel(100, 100);
  // (100, 100) can be either checkerboard colour, depending on which cell it falls in.
  EXPECT_TRUE(back == kLight || back == kSquare);
}

TEST_F(ViewTest, ZoomMapsThePointerToTexturePixels) {
  RectPtr a = AddPicture("a", 20, 20);
  RectPtr b = AddPicture("b", 10, 10);
  window->RefreshSheet(1);
  Area().SetZoom(2.0, Area().PanelCentre());
  EXPECT_EQ(Canvas().size(), QSize(512, 512));
  QStringList labels;
  for (QLabel* label : window->statusBar()->findChildren<QLabel*>()) {
    if (label->isVisible()) labels << label->text();
  }
  EXPECT_TRUE(labels.contains("Zoom 200 %")) << labels.join("|").toStdString();
  // At zoom 2 a canvas point is halved to a texture pixel: (2x + 3, 5) becomes (x + 1, 2).
  MoveOnCanvas(2 * b->x + 3, 5);  // texture pixel (x + 1, 2) of b
  EXPECT_EQ(Area().lastRect, b);
  PressOnCanvas(2 * b->x + 1, 3, Qt::LeftButton);  // texture pixel (x, 1): b's left column is outside it
  EXPECT_EQ(b->selected, 0);
  PressOnCanvas(2 * b->x + 2, 3, Qt::LeftButton);
  EXPECT_EQ(b->selected, 1);
  // Pixels stay sharp: each texture pixel becomes a 2 x 2 block.
  Area().Show(0, 0);
  const QImage shown = Shown();
  // Texture pixel (19, 15) of a covers canvas pixels (38, 30) to (39, 31), and canvas x 40 is
  // already texture x 20, outside a.
  EXPECT_EQ(shown.pixel(2 * 19, 2 * 15), qRgb(16, 32, 48));
  EXPECT_EQ(shown.pixel(2 * 19 + 1, 2 * 15 + 1), qRgb(16, 32, 48));
  EXPECT_NE(shown.pixel(2 * 20, 2 * 15), qRgb(16, 32, 48));

  // A zoom step by wheel keeps the texture point under the pointer where it is.
  const QPoint pointer = Canvas().pos() + QPoint(2 * 10, 2 * 10);
  // A 120 wheel delta with Control held is one zoom step, here from 2 to 3.
  QWheelEvent wheel(QPointF(2 * 10, 2 * 10), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&Canvas(), &wheel);
  EXPECT_EQ(Area().View().Zoom(), 3.0);
  // At zoom 3 the same texture point is 30 pixels in, so the canvas moved by exactly enough to
  // keep it under the pointer.
  EXPECT_EQ(Canvas().pos() + QPoint(3 * 10, 3 * 10), pointer);
  // A request above the step range settles at 8.
  Area().SetZoom(100.0, Area().PanelCentre());
  EXPECT_EQ(Area().View().Zoom(), 8.0);
  Area().SetZoom(1.0, Area().PanelCentre());
  EXPECT_EQ(Canvas().size(), QSize(256, 256));
}

TEST_F(ViewTest, ZoomToFitShowsTheWholeOfALargeTextureAndStepsOnFromThere) {
  QStringList sizes;
  for (int i = 0; i < window->WidthCombo().count(); ++i) sizes << window->WidthCombo().itemText(i);
  EXPECT_EQ(sizes.join(" "), "16 24 32 64 128 256 512 1024 2048 4096 8192 16384");
  Enter(window->WidthCombo(), "4096");
  Enter(window->HeightCombo(), "2048");
  // The 2048 x 2048 picture fills the left half of the 4096 x 2048 texture, in the same colour as
  // kPlain.
  Sheet().CreateFromImage(TImage::FromPixmap(Solid(2048, 2048, 0xFF3264FA)), "half", 0);
  window->RefreshSheet(1);
  window->Action("ZOOM_FIT").trigger();
  const QSize panel = PanelSize();
  // The smaller ratio wins: an 800 x 600 panel gives min(0.195, 0.293), which is 0.195.
  const double fit = std::min(panel.width() / 4096.0, panel.height() / 2048.0);
  EXPECT_EQ(Area().View().Zoom(), fit);
  EXPECT_LT(fit, 0.25);
  const QSize canvas = Canvas().size();
  EXPECT_LE(canvas.width(), panel.width());
  EXPECT_LE(canvas.height(), panel.height());
  EXPECT_EQ(CanvasPlace(), QPoint(panel.width() / 2 - canvas.width() / 2, panel.height() / 2 - canvas.height() / 2));
  // The left half shows the picture, the right half the checkerboard.
  const QImage shown = Shown();
  EXPECT_EQ(shown.pixel(canvas.width() / 4, canvas.height() / 2), kPlain);
  EXPECT_NE(shown.pixel(canvas.width() * 3 / 4, canvas.height() / 2), kPlain);

  const auto& steps = TTexArea::kZoomSteps;
  // Zooming in from a fit value goes to the first step strictly above it, not to a multiple of the
  // fit.
  const double above = *std::upper_bound(std::begin(steps), std::end(steps), fit);
  window->Action("ZOOM_IN").trigger();
  EXPECT_EQ(Area().View().Zoom(), above);
  for (int i = 0; i < 8; ++i) window->Action("ZOOM_OUT").trigger();
  EXPECT_EQ(Area().View().Zoom(), steps[0]);
  // Eight steps out reach the lowest step, and the canvas of 128 x 64 shows that this step is
  // 1/32.
  EXPECT_EQ(Canvas().size(), QSize(4096 / 32, 2048 / 32));
}

TEST_F(ViewTest, ASmallWindowSharesItsHeightBetweenTheEntryListAndTheSetList) {
  // Thirty entries give the entry list more rows than the smallest window can show.
  for (int i = 0; i < 30; ++i) AddPicture("p" + std::to_string(i), 4, 4);
  window->RefreshSheet(1);
  window->resize(window->minimumSize());
  QApplication::processEvents();
  EXPECT_GE(window->EntryList().height(), window->FrameList().height());
  // A large window gives the entry list what the Set list, at its full height, leaves.
  window->resize(900, 900);
  QApplication::processEvents();
  EXPECT_GT(window->EntryList().height(), 3 * window->FrameList().height());
}

TEST(WindowPlacement, AWindowLeftOnTheDesktopOpensThereAgain) {
  // The table pairs the placement saved at close and the desktop size with the placement the
  // window opens at.
  const TDesktopSize laptop{1366, 768};
  const TWindowPlacement standard = MainWindowPlacement(laptop);
  const struct {
    std::optional<TWindowPlacement> left;
    std::optional<TDesktopSize> desktop;
    TWindowPlacement opens;
  } cases[] = {
      {std::nullopt, laptop, standard},
      {TWindowPlacement{40, 30, 1000, 700}, laptop, {40, 30, 1000, 700}},
      {TWindowPlacement{-900, -600, 1000, 700}, laptop, {-900, -600, 1000, 700}},  // 100 x 100 still in sight
      {TWindowPlacement{1330, 30, 800, 600}, laptop, standard},                  // 36 pixels: out of reach
      {TWindowPlacement{2000, 30, 800, 600}, laptop, standard},                  // a screen no longer there
      {TWindowPlacement{40, 30, 0, 700}, laptop, standard},
      {TWindowPlacement{2000, 30, 800, 600}, std::nullopt, {2000, 30, 800, 600}},
  };
  // A saved placement is kept while part of the window stays reachable, for example 100 x 100 of
  // it. It falls back to the standard placement when only 36 pixels remain, when it lies off the
  // desktop, or when its width is zero. With no known desktop it is kept as saved.
  for (const auto& c : cases) EXPECT_EQ(StartPlacement(c.left, c.desktop), c.opens);
}

TEST_F(ViewTest, TheWindowOpensWhereItWasClosed) {
  window->move(120, 60);
  window->resize(910, 640);
  QApplication::processEvents();
  const QPoint place = window->pos();
  window->close();
  // The new window is built with the same fixture notices and requesters, and it must pick up the
  // position and size recorded when the first one closed.
  TMainWindow next(notices, requesters, TDesktopSize{1366, 768});
  EXPECT_EQ(next.pos(), place);
  EXPECT_EQ(next.size(), QSize(910, 640));
}

}  // namespace
}  // namespace tessarin
