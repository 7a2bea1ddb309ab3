/*
 * Exercises the font layout dialog behind Add Font and the font chooser, using DejaVu font files
 * from the system font folder. FontsTest opens the dialog from the list toolbar and works it in a
 * callback registered before the press; one test builds the dialog directly and calls its methods.
 * FontChooserTest copies fonts into a temporary folder beside files that are not fonts, steps the
 * chooser's folder scan with LoadNext, and checks the families, typefaces and sizes it lists and
 * the font that OK returns.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "app/command_table.h"
#include "app/font_chooser.h"
#include "app/font_layout_dialog.h"
#include "app_fixture.h"

namespace tessarin {
namespace {

// The tests need the DejaVu fonts installed under this folder.
const std::string kFonts = "/usr/share/fonts/truetype/dejavu/";
const std::string kSans = kFonts + "DejaVuSans.ttf";

class FontsTest : public AppTest {
 protected:
  TFontLayoutDialog& Dialog() { return window->Commands().FontLayoutDialog(); }
  // Opens Add Font, lets work() use the dialog, and returns once it closed.
  void AddFont(const std::function<void(TFontLayoutDialog&)>& work) {
    OnNextModal([work](QWidget& modal) { work(static_cast<TFontLayoutDialog&>(modal)); });
    // ListToolbarSlots()[2] opens Add Font; the press returns only after the modal dialog closes.
    Press(window->ListToolbarSlots()[2]);
  }
  // Clicks every push button whose text matches, so it relies on the label being unique in the
  // dialog.
  static void Click(QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == text) button->click();
    }
  }
};

TEST_F(FontsTest, AddFontLaysTheGlyphsOutAsOneSetAndKeepsTheDialogsState) {
  AddFont([](TFontLayoutDialog& dialog) {
    // The font is set directly on the layout, without going through the chooser.
    dialog.Layout().layoutFont = TMIFont::Load(kSans, 16, TMIFont::SMOOTH);
    dialog.Layout().fontSize = 16;
    dialog.CellWidthField().setText("20");
    dialog.CellHeightField().setText("22");
    Click(dialog, "Ok");
  });
  const RectPtr root = Sheet().FindName("DejaVu Sans_32");
  ASSERT_NE(root, nullptr);
  // The root and its 94 linked entries make the 95 entries in the sheet, as many as the codes 32
  // to 126 the next test checks.
  EXPECT_EQ(root->aList.Count(), 94);
  // The root takes the typed cell size of 20 x 22.
  EXPECT_EQ(root->w, 20);
  EXPECT_EQ(root->h, 22);
  EXPECT_EQ(Sheet().rectList.Count(), 95);
  EXPECT_EQ(root->packed, 1);  // Add Font packs afterwards
  EXPECT_TRUE(window->Document().IsModified());

  // The next opening shows the same font, size and cells; Cancel adds nothing.
  AddFont([](TFontLayoutDialog& dialog) {
    EXPECT_EQ(dialog.SizeBox().currentText(), "16");
    EXPECT_EQ(dialog.CellWidthField().text(), "20");
    EXPECT_NE(dialog.Layout().layoutFont, nullptr);
    Click(dialog, "Cancel");
  });
  EXPECT_EQ(Sheet().rectList.Count(), 95);
}

TEST_F(FontsTest, OkWithoutAFontAddsNothing) {
  // OK with no font chosen closes without a notice and adds nothing.
  AddFont([](TFontLayoutDialog& dialog) { Click(dialog, "Ok"); });
  EXPECT_EQ(Sheet().rectList.Count(), 0);
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(FontsTest, ChosenFontFitsTheCellsAndTypedCellsListWhatIsTooBig) {
  // Built directly, with a font source that loads DejaVu Sans at size 26, so SelectFont needs no
  // chooser.
  TFontLayoutDialog dialog(Sheet(), notices, Area().View().options,
                           [] { return TMIFont::Load(kSans, 26, TMIFont::SMOOTH); }, *window);
  dialog.SelectFont();
  const FontPtr& font = dialog.Layout().layoutFont;
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "ZURiziDaruzu - DejaVu Sans");
  EXPECT_EQ(dialog.SizeBox().currentText(), "26");
  int widest = 0;
  // The widest single character from code 32 to 126 is the cell width the dialog is expected to
  // pick.
  for (int code = 32; code <= 126; ++code) widest = std::max(widest, font->TextWidth(std::string(1, char(code))));
  EXPECT_EQ(dialog.CellWidthField().text().toInt(), widest);
  EXPECT_EQ(dialog.CellHeightField().text().toInt(), font->TextHeight());
  EXPECT_EQ(dialog.StatusText(), "All characters fit in defined cell size.");

  // One pixel narrower than the widest glyph, so at least that glyph no longer fits; tooWide
  // collects the offending characters in code order, as the status lists them.
  const int narrower = widest - 1;
  std::string tooWide;
  for (int code = 32; code <= 126; ++code) {
    if (font->TextWidth(std::string(1, char(code))) > narrower) tooWide += char(code);
  }
  dialog.CellWidthField().setText(QString::number(narrower));
  dialog.Canvas().grab();  // a paint draws the preview
  EXPECT_EQ(dialog.StatusText().toStdString(), "Characters too big for cell size: " + tooWide);

  // Cells beyond the largest side are refused on Ok; nothing is added.
  dialog.CellWidthField().setText(QString::number(TFontLayout::kMaxCellSide + 1));
  Click(dialog, "Ok");
  EXPECT_EQ(notices.messages, (Messages{{"Error with cell sizes.", false}}));
  EXPECT_TRUE(Sheet().rectList.Empty());
  // A valid width is restored before the size checks that follow.
  dialog.CellWidthField().setText(QString::number(narrower));

  // With "Auto Font Cell Size" off a new size keeps the typed cells.
  Area().View().options.SetBool("Auto Font Cell Size", 0);
  dialog.SizeBox().setEditText("32");
  EXPECT_EQ(dialog.Layout().layoutFont->size, 32);
  EXPECT_EQ(dialog.CellWidthField().text().toInt(), narrower);
  // A size that loses the font leaves the dialog without one.
  dialog.SizeBox().setEditText("0");
  EXPECT_EQ(dialog.Layout().layoutFont, nullptr);
}

class FontChooserTest : public AppTest {
 protected:
  // A folder with a regular and a bold face of one family in a sub-folder, another
  // family beside them, and files that are no fonts.
  std::string FontFolder() {
    const std::string folder = dir.File("fonts");
    std::filesystem::create_directories(folder + "/sans");
    std::filesystem::copy_file(kSans, folder + "/sans/DejaVuSans.ttf");
    // The bold face gets an upper-case extension; the family still lists two typefaces, so the
    // scan accepts it.
    std::filesystem::copy_file(kFonts + "DejaVuSans-Bold.ttf", folder + "/sans/DejaVuSans-Bold.TTF");
    std::filesystem::copy_file(kFonts + "DejaVuSansMono.ttf", folder + "/Mono.ttf");
    // One file has a font extension but no font data, and one is plain text.
    dir.Write("fonts/broken.ttf", "not a font");
    dir.Write("fonts/readme.txt", "text");
    return folder;
  }
};

TEST_F(FontChooserTest, ScansTheFolderOneFileAtATimeAndListsTheFamiliesInOrder) {
  TFontChooser chooser({FontFolder()}, notices, requesters, window.get());
  EXPECT_TRUE(chooser.Loading());
  EXPECT_EQ(chooser.Families().Count(), 0);
  // The first step brings progress to 250 of 1000, so the scan counts four steps here.
  ASSERT_TRUE(chooser.LoadNext());  // "Mono.ttf" sorts first
  EXPECT_EQ(chooser.Progress().value(), 250);
  while (chooser.LoadNext()) {
  }
  EXPECT_EQ(chooser.Progress().value(), 1000);
  ASSERT_EQ(chooser.Families().Count(), 2);
  EXPECT_EQ(chooser.Families().NameAt(0), "DejaVu Sans");
  EXPECT_EQ(chooser.Families().NameAt(1), "DejaVu Sans Mono");
  // QTRY_VERIFY processes events until the chooser reports that loading has ended.
  QTRY_VERIFY(!chooser.Loading());
  EXPECT_FALSE(chooser.Progress().isVisible());

  chooser.SelectFamily(0);
  EXPECT_EQ(chooser.FamilyField().text(), "DejaVu Sans");
  ASSERT_EQ(chooser.Typefaces().count(), 2);
  EXPECT_EQ(chooser.Typefaces().item(0)->text(), "Bold");  // in the order the files were loaded
  EXPECT_EQ(chooser.Typefaces().item(1)->text(), "Book");
  ASSERT_NE(chooser.Font(), nullptr);
  // Selecting a family picks its first typeface at size 18.
  EXPECT_EQ(chooser.Font()->size, 18);
  EXPECT_EQ(chooser.Font()->sname, "Bold");

  chooser.Sizes().setCurrentRow(chooser.Sizes().count() - 3);  // "48"
  EXPECT_EQ(chooser.SizeField().text(), "48");
  EXPECT_EQ(chooser.Font()->size, 48);
  chooser.SizeField().setText("30");  // takes effect at the next selection
  EXPECT_EQ(chooser.Font()->size, 48);
  chooser.Typefaces().setCurrentRow(1);
  EXPECT_EQ(chooser.Font()->size, 30);
  EXPECT_EQ(chooser.Font()->sname, "Book");

  // A click below the last family selects nothing and keeps the font.
  chooser.SelectFamily(5);
  EXPECT_EQ(chooser.Typefaces().count(), 0);
  EXPECT_EQ(chooser.Font()->size, 30);
}

TEST_F(FontChooserTest, CancellingTheFolderRequesterKeepsTheFontsListed) {
  TFontChooser chooser({FontFolder()}, notices, requesters, window.get());
  while (chooser.LoadNext()) {
  }
  requesters.dirs.push_back("");  // the user cancels
  for (QPushButton* button : chooser.findChildren<QPushButton*>()) {
    if (button->text() == "...") button->click();
  }
  EXPECT_EQ(requesters.requests.back().title, "Select a Folder");
  // The two families found before are still listed.
  EXPECT_EQ(chooser.Families().Count(), 2);
}

TEST_F(FontChooserTest, OkGivesTheChosenFontAndCancelNone) {
  const std::string folder = FontFolder();
  const auto run = [&](const QString& button) {
    // A fresh chooser for each run; SelectFamily(1) picks DejaVu Sans Mono.
    TFontChooser chooser({folder}, notices, requesters, window.get());
    while (chooser.LoadNext()) {
    }
    chooser.SelectFamily(1);
    // Run opens a modal dialog, so the button click is registered before it.
    OnNextModal([button](QWidget& modal) {
      for (QPushButton* b : modal.findChildren<QPushButton*>()) {
        if (b->text() == button) b->click();
      }
    });
    return chooser.Run();
  };
  const FontPtr chosen = run("Ok");
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->fname, "DejaVu Sans Mono");
  // Cancel returns no font even though a family was selected.
  EXPECT_EQ(run("Cancel"), nullptr);
}

}  // namespace
}  // namespace tessarin
