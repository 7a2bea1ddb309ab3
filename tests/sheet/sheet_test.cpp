/*
 * Tests the bookkeeping of a TSheet: unique naming, making entries, queries in sheet order,
 * removal and clearing of linked roots and frames, and Duplicate. Entries are made with Create or
 * the fixture's AddPicture. They are checked through Names(), FindIndex and their own fields.
 */
#include "sheet/sheet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sheet_fixture.h"

namespace tessarin {
namespace {

TEST_F(SheetTest, NamesAreMadeUniqueWithTheFirstFreeNumber) {
  sheet.Create("hero", 1, 1, -10, -10);
  sheet.Create("hero", 1, 1, -10, -10);
  AddPicture("hero", 1, 1);
  // Numbering starts at 2 for the first repeat.
  EXPECT_EQ(Names(), "hero hero_2 hero_3");

  // hero_2 taken but hero free: the wanted name stays.
  sheet.Remove(sheet.FindName("hero"));
  sheet.Create("hero", 1, 1, -10, -10);
  // hero_2 freed: the next hero takes it rather than a new number.
  sheet.Remove(sheet.FindName("hero_2"));
  sheet.Create("hero", 1, 1, -10, -10);
  // Trace: after the removal the list is "hero_2 hero_3"; hero is free and is appended; removing
  // hero_2 frees it, and the next hero takes that number.
  EXPECT_EQ(Names(), "hero_3 hero hero_2");

  // A wanted name that already ends in a number is numbered as a whole.
  sheet.Create("hero_2", 1, 1, -10, -10);
  // Names differ by case.
  sheet.Create("Hero", 1, 1, -10, -10);
  EXPECT_EQ(Names(), "hero_3 hero hero_2 hero_2_2 Hero");
}

// A file name need not be UTF-8: a stray byte reads as its Latin-1 character,
// and the name it then shares with another is made unique like any other.
TEST_F(SheetTest, NamesThatAreNotUtf8BecomeUniqueUtf8Names) {
  // The byte E9 read as Latin-1 becomes the same UTF-8 name as the first entry, so it gets _2;
  // likewise FF FE becomes the fourth name, which then gets _2.
  sheet.Create("caf\xC3\xA9", 1, 1, -10, -10);
  sheet.Create("caf\xE9", 1, 1, -10, -10);
  sheet.Create("\xFF\xFE", 1, 1, -10, -10);
  sheet.Create("\xC3\xBF\xC3\xBE", 1, 1, -10, -10);
  EXPECT_EQ(Names(), "caf\xC3\xA9 caf\xC3\xA9_2 \xC3\xBF\xC3\xBE \xC3\xBF\xC3\xBE_2");
}

TEST_F(SheetTest, CreatedEntriesWaitUnplacedAtTheEnd) {
  auto spacer = sheet.Create("gap", 12, 5, -10, -10);
  auto picture = AddPicture("pic", 3, 4);
  ASSERT_TRUE(spacer->link.has_value());
  // The link of a listed entry is set, and dereferencing it twice yields the entry itself.
  EXPECT_EQ(**spacer->link, spacer);
  EXPECT_EQ(spacer->w, 12);
  EXPECT_EQ(spacer->h, 5);
  EXPECT_EQ(spacer->img, nullptr);
  EXPECT_EQ(picture->w, 3);
  EXPECT_EQ(picture->h, 4);
  EXPECT_EQ(picture->x, -10);
  EXPECT_EQ(picture->y, -10);
  EXPECT_EQ(picture->packed, 0);
  EXPECT_EQ(picture->file, "");
  EXPECT_EQ(picture->lastMod, 0);
  EXPECT_EQ(sheet.FindIndex(spacer), 0);
  EXPECT_EQ(sheet.FindIndex(picture), 1);

  auto glyph = sheet.CreateFromImage(picture->img, "A", 11);
  EXPECT_EQ(glyph->charW, 11);
  // CreateFromImage stores the given charW and the image it was handed.
  EXPECT_EQ(glyph->img, picture->img);  // shared, not copied
}

TEST_F(SheetTest, NewEntriesGetWholeRandomColourComponents) {
  bool allSame = true;
  // NewEntry makes an entry without adding it to the sheet or linking it, as the checks at the end
  // show.
  TRGB first = sheet.NewEntry()->color;
  for (int i = 0; i < 200; ++i) {
    auto entry = sheet.NewEntry();
    for (float component : {entry->color.r, entry->color.g, entry->color.b}) {
      EXPECT_GE(component, 1.0f);
      EXPECT_LE(component, 255.0f);
      EXPECT_EQ(component, std::trunc(component));
    }
    allSame = allSame && entry->color.r == first.r && entry->color.g == first.g && entry->color.b == first.b;
    EXPECT_FALSE(entry->link.has_value());
  }
  EXPECT_FALSE(allSame);
  EXPECT_TRUE(sheet.rectList.Empty());
}

TEST_F(SheetTest, QueriesWalkTheSheetInOrder) {
  auto a = sheet.Create("a", 1, 1, -10, -10);
  auto b = sheet.Create("b", 1, 1, -10, -10);
  auto c = sheet.Create("c", 1, 1, -10, -10);
  EXPECT_EQ(sheet.FindSelected(), nullptr);
  c->selected = 1;
  b->selected = 1;
  // FindSelected returns the first selected entry in sheet order, not the one selected first.
  EXPECT_EQ(sheet.FindSelected(), b);
  sheet.ClearSelected();
  EXPECT_EQ(a->selected + b->selected + c->selected, 0);
  EXPECT_EQ(sheet.FindSelected(), nullptr);

  EXPECT_EQ(sheet.FindName("b"), b);
  EXPECT_EQ(sheet.FindName("B"), nullptr);
  // FindName matches exactly, so case and trailing spaces matter.
  EXPECT_EQ(sheet.FindName("b "), nullptr);
  EXPECT_EQ(sheet.FindIndex(c), 2);
  // An entry that is not in the sheet gives -1.
  EXPECT_EQ(sheet.FindIndex(sheet.NewEntry()), -1);
  EXPECT_EQ(a->ToString(), "a");
}

TEST_F(SheetTest, RemovingARootFreesItsFrames) {
  auto root = AddPicture("root", 2, 2);
  auto f1 = AddPicture("f1", 1, 1);
  auto f2 = sheet.Create("f2", 1, 1, -10, -10);
  TSheet::LinkFrame(root, f1);
  TSheet::LinkFrame(root, f2);

  sheet.Remove(root);
  EXPECT_EQ(Names(), "f1 f2");
  EXPECT_FALSE(root->link.has_value());
  EXPECT_TRUE(root->aList.Empty());
  EXPECT_EQ(f1->Parent(), nullptr);
  EXPECT_EQ(f2->Parent(), nullptr);
  // The freed frames fall back to IMAGE or RECT depending on whether they hold a picture.
  EXPECT_EQ(f1->Status(), TRect::IMAGE);
  EXPECT_EQ(f2->Status(), TRect::RECT);
  EXPECT_EQ(sheet.FindIndex(root), -1);
  EXPECT_EQ(sheet.FindName("root"), nullptr);
}

TEST_F(SheetTest, RemovingAFrameTakesItOutOfItsRoot) {
  auto root = sheet.Create("root", 2, 2, -10, -10);
  auto f1 = AddPicture("f1", 1, 1);
  auto f2 = AddPicture("f2", 1, 1);
  TSheet::LinkFrame(root, f1);
  TSheet::LinkFrame(root, f2);

  sheet.Remove(f1);
  EXPECT_EQ(Names(), "root f2");
  EXPECT_EQ(f1->Parent(), nullptr);
  EXPECT_EQ(root->aList.Count(), 1);
  EXPECT_EQ(root->aList.IndexForValue(f2), 0);
  // The root stays ANIMROOT while any frame remains, and becomes RECT after the last one goes
  // because it has no picture.
  EXPECT_EQ(root->Status(), TRect::ANIMROOT);

  sheet.Remove(f2);
  EXPECT_EQ(root->Status(), TRect::RECT);
  EXPECT_EQ(Names(), "root");
}

TEST_F(SheetTest, RemovingAnEntryTwiceChangesNothing) {
  auto a = sheet.Create("a", 1, 1, -10, -10);
  sheet.Create("b", 1, 1, -10, -10);
  sheet.Remove(a);
  // A second removal of the same entry finds nothing and leaves the others alone.
  sheet.Remove(a);
  EXPECT_EQ(Names(), "b");
}

TEST_F(SheetTest, ClearRemovesEveryEntryWithoutSkipping) {
  auto root = sheet.Create("root", 2, 2, -10, -10);
  std::vector<RectPtr> entries = {root};
  for (const char* name : {"a", "b", "c", "d"}) entries.push_back(AddPicture(name, 1, 1));
  TSheet::LinkFrame(root, entries[2]);
  TSheet::LinkFrame(root, entries[4]);

  sheet.Clear();
  EXPECT_TRUE(sheet.rectList.Empty());
  for (const auto& entry : entries) {
    EXPECT_FALSE(entry->link.has_value()) << entry->name;
    EXPECT_EQ(entry->Parent(), nullptr) << entry->name;
    EXPECT_TRUE(entry->aList.Empty()) << entry->name;
  }
  // Names are free again.
  EXPECT_EQ(sheet.Create("root", 1, 1, -10, -10)->name, "root");
}

// After removal, no link from a frame keeps the root alive once the last outside reference is
// gone.
TEST_F(SheetTest, RemovedRootDoesNotStayAliveThroughItsFrames) {
  std::weak_ptr<TRect> watch;
  {
    auto root = sheet.Create("root", 2, 2, -10, -10);
    auto frame = AddPicture("frame", 1, 1);
    TSheet::LinkFrame(root, frame);
    watch = root;
    sheet.Remove(root);
  }
  EXPECT_TRUE(watch.expired());
}

TEST_F(SheetTest, DuplicateCopiesThePixelsIntoAnIndependentEntry) {
  auto hero = AddPicture("hero", 3, 2, 77);
  hero->file = "/art/hero.png";
  hero->lastMod = 99.25;
  hero->charW = 6;
  hero->DoColor(5, 6, 7);
  hero->x = 4, hero->y = 5, hero->packed = 1, hero->selected = 1;
  hero->PushUndo();
  auto root = sheet.Create("root", 1, 1, -10, -10);
  TSheet::LinkFrame(root, hero);

  // The copy keeps the file, lastMod, charW and colour; it is appended unplaced, unpacked,
  // unselected and unlinked, with an empty undo stack.
  auto copy = sheet.Duplicate(hero);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Names(), "hero root hero_2");
  EXPECT_NE(copy->img, hero->img);
  EXPECT_EQ(copy->img->Format(), PixelFormat::RGBA8888);
  EXPECT_EQ(copy->w, 3);
  EXPECT_EQ(copy->h, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(copy->img->Lock().ReadPixel(x, y), Argb(255, x, y, 77));
  }
  EXPECT_EQ(copy->file, "/art/hero.png");
  EXPECT_EQ(copy->lastMod, 99.25);
  EXPECT_EQ(copy->charW, 6);
  EXPECT_EQ(copy->color.r, 5.0f);
  EXPECT_EQ(copy->color.g, 6.0f);
  EXPECT_EQ(copy->color.b, 7.0f);
  EXPECT_EQ(copy->x, -10);
  EXPECT_EQ(copy->y, -10);
  EXPECT_EQ(copy->packed, 0);
  EXPECT_EQ(copy->selected, 0);
  EXPECT_EQ(copy->Parent(), nullptr);
  EXPECT_TRUE(copy->undo.empty());
  EXPECT_EQ(root->aList.Count(), 1);

  // A write to the copy leaves the original's pixel (1, 1) at (255, 1, 1, 77).
  copy->img->Lock().WritePixel(1, 1, Argb(0, 0, 0, 0));
  EXPECT_EQ(hero->img->Lock().ReadPixel(1, 1), Argb(255, 1, 1, 77));

  EXPECT_EQ(sheet.Duplicate(hero)->name, "hero_3");
}

TEST_F(SheetTest, DuplicateKeepsThePixelFormat) {
  TPixmap bgr(2, 1, PixelFormat::BGR888);
  bgr.WritePixel(0, 0, Argb(255, 1, 2, 3));
  bgr.WritePixel(1, 0, Argb(255, 4, 5, 6));
  auto source = sheet.CreateFromImage(TImage::FromPixmap(bgr), "bgr", 0);
  auto copy = sheet.Duplicate(source);
  EXPECT_EQ(copy->img->Format(), PixelFormat::BGR888);
  const TPixmap& pixels = copy->img->Lock();
  // BGR888 stores blue first: pixel 0, (1, 2, 3), puts 3 in byte 0; pixel 1, (4, 5, 6), fills
  // bytes 3 to 5 with 6, 5, 4.
  EXPECT_EQ(pixels.Row(0)[0], 3);
  EXPECT_EQ(pixels.Row(0)[5], 4);
}

TEST_F(SheetTest, SpacersCannotBeDuplicated) {
  auto spacer = sheet.Create("gap", 4, 4, -10, -10);
  auto frame = sheet.Create("frame", 1, 1, -10, -10);
  TSheet::LinkFrame(spacer, frame);
  // An entry without a picture gives nullptr and leaves the sheet unchanged.
  EXPECT_EQ(sheet.Duplicate(spacer), nullptr);
  EXPECT_EQ(Names(), "gap frame");
}

}  // namespace
}  // namespace tessarin
