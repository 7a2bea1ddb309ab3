/*
 * Checks that the page count, the not-placed label and the row marks the main window shows come
 * from the same layout ExportLayout computes for export. ExportViewTest makes mostly transparent
 * pictures, so trimming changes how many fit. Each case changes the atlas options through the
 * document's export settings, and the window's views are then compared with a layout computed from
 * those settings.
 */
#include <QLabel>
#include <QSpinBox>

#include "app/command_table.h"
#include "app_fixture.h"
#include "files/export.h"

namespace tessarin {
namespace {

// What the view shows of pages and places agrees with what Export writes.
class ExportViewTest : public AppTest {
 public:
  // A w x h picture, transparent but for an opaque 4 x 4 square in its top-left corner.
  RectPtr AddMostlyClear(const std::string& name, int w, int h) {
    // The pixmap is cleared to 0 before the opaque 4 x 4 square is written.
    TPixmap pixmap(w, h, PixelFormat::RGBA8888);
    pixmap.ClearPixels(0);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) pixmap.WritePixel(x, y, 0xFF204060);
    }
    return Sheet().CreateFromImage(TImage::FromPixmap(pixmap), name, 0);
  }
  void Export(const std::function<void(TAtlasOptions&)>& change) {
    // Works on a copy of the settings; only storing it back through SetExportSettings changes the
    // document.
    TExportSettings settings = window->Document().ExportSettings();
    change(settings.atlas);
    window->Document().SetExportSettings("Settings", settings);
  }
  QIcon Icon(int row) { return window->EntryRows().index(row).data(Qt::DecorationRole).value<QIcon>(); }
};

TEST_F(ExportViewTest, PagesAndNotPlacedCountsAreThoseOfTheExport) {
  for (const char* name : {"a", "b", "c", "d"}) AddMostlyClear(name, 12, 12);
  AddPicture("huge", 40, 40);
  // A 16 x 16 texture holds one 12 x 12 picture per page, and huge never fits.
  window->Document().SetTexture("Size", {16, 16, 0});
  const struct {
    const char* settings;
    std::function<void(TAtlasOptions&)> change;
    int pages;
    int notPlaced;
  } cases[] = {
      {"as they are", [](TAtlasOptions&) {}, 1, 4},
      {"trimmed", [](TAtlasOptions& a) { a.trim = true; }, 1, 1},  // four 4 x 4 squares fit
      {"scaled", [](TAtlasOptions& a) { a.scale = 0.5; }, 1, 1},   // four 6 x 6 pictures fit
      {"pages", [](TAtlasOptions& a) { a.multipack = true; }, 4, 1},
      {"trimmed, scaled pages", [](TAtlasOptions& a) { a.scale = 0.75, a.trim = true, a.multipack = true; }, 1, 1},
  };
  for (const auto& c : cases) {
    Export([&](TAtlasOptions& atlas) {
      // Each case starts from default options, so nothing set by an earlier case carries over.
      atlas = TAtlasOptions{};
      c.change(atlas);
    });
    const std::optional<TAtlasLayout> exported = ExportLayout(Sheet(), window->Document().ExportSettings().atlas);
    ASSERT_TRUE(exported.has_value()) << c.settings;
    // Counts the entries the layout places on any page.
    const int placed = static_cast<int>(std::count_if(Sheet().rectList.begin(), Sheet().rectList.end(),
                                                      [&](const RectPtr& e) { return exported->Find(*e) != nullptr; }));
    EXPECT_EQ(static_cast<int>(exported->pages.size()), c.pages) << c.settings;
    // As they are, one 12 x 12 picture is placed, leaving three pictures and huge: 4 not placed.
    EXPECT_EQ(Sheet().rectList.Count() - placed, c.notPlaced) << c.settings;
    EXPECT_EQ(window->PageBox().maximum(), c.pages) << c.settings;
    EXPECT_EQ(window->PlacedLabel().text(), QString("%1 not placed").arg(c.notPlaced)) << c.settings;
  }
}

TEST_F(ExportViewTest, AnEntryOnAnotherPageShowsThatPageNotTheNotPlacedMark) {
  AddPicture("a", 16, 16);
  AddPicture("b", 16, 16);
  AddPicture("huge", 40, 40);
  window->Document().SetTexture("Size", {16, 16, 0});
  Export([](TAtlasOptions& atlas) { atlas.multipack = true; });
  EXPECT_EQ(Rows(window->EntryRows()), "a b (page 2) huge");
  // Equal cache keys mean the same icon: b, placed on page 2, gets the placed icon though page 1
  // is shown.
  EXPECT_EQ(Icon(1).cacheKey(), Icon(0).cacheKey());  // placed, like a on the page shown
  EXPECT_NE(Icon(2).cacheKey(), Icon(0).cacheKey());
  window->SelectRow(window->EntryList(), 1);
  // EntrySelected is called after SelectRow to write the status line for the new row.
  window->Commands().EntrySelected();
  EXPECT_EQ(Status(), "b  -  Page 2  X,Y: 0,0  WxH: 16,16  Undo: 0");
  window->SelectRow(window->EntryList(), 2);
  window->Commands().EntrySelected();
  EXPECT_EQ(Status(), "huge  -  X,Y: -,-  WxH: 40,40  Undo: 0");
  window->PageBox().setValue(2);
  // With page 2 shown, a is now the entry marked with its page.
  EXPECT_EQ(Rows(window->EntryRows()), "a (page 1) b huge");
}

}  // namespace
}  // namespace tessarin
