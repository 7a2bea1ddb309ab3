/*
 * Tests renaming an entry through the document. A name held by another entry gets the sheet's _2,
 * _3 suffix; a rename that would change nothing, or an empty name, is refused without a step; an
 * entry already removed is not renamed. Each accepted rename is undone to check that the state
 * returns exactly.
 */
#include <string>
#include <vector>

#include "document_fixture.h"

namespace tessarin {
namespace {

// The sheet "a", "b", "c", "c_2" with a clean history.
class RenameTest : public DocumentTest {
 public:
  void SetUp() override {
    // The sheet names the second "c" c_2, which gives the fixture's four names.
    for (const char* name : {"a", "b", "c", "c"}) AddPicture(name, 3, 2);
    // Marking saved lets a refused rename show up as IsModified staying false.
    document.MarkSaved("/p.tsp");
  }
  RectPtr Entry(const std::string& name) const { return document.Sheet().FindName(name); }
};

TEST_F(RenameTest, ANameTakenByAnotherEntryIsMadeUniqueAsTheSheetMakesNames) {
  const struct {
    const char* from;
    const char* wanted;
    const char* given;  // "": refused, no step
  } cases[] = {
      {"a", "hero", "hero"},
      {"a", "b", "b_2"},
      {"a", "c", "c_3"},
      {"a", "walk/hero 01", "walk/hero 01"},
      {"c_2", "c", ""},  // made unique, it is the name the entry has
      {"b", "b", ""},
  };
  for (const auto& c : cases) {
    const RectPtr entry = Entry(c.from);
    const std::string before = State();
    // Testing the first character means an empty given expects RenameEntry to return false; "c"
    // comes out as c_3 because c and c_2 are both taken.
    EXPECT_EQ(document.RenameEntry(entry, c.wanted), *c.given != 0) << c.wanted;
    if (!*c.given) {
      EXPECT_FALSE(document.IsModified()) << c.wanted;
      continue;
    }
    EXPECT_EQ(entry->name, c.given);
    EXPECT_EQ(Entry(c.given), entry);
    // Each case is undone before the next, so every case starts from the four original names.
    document.Undo();
    EXPECT_EQ(State(), before) << c.wanted;
    EXPECT_EQ(Entry(c.from), entry) << c.wanted;
  }
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(RenameTest, AnEmptyNameIsRefusedWithANotice) {
  const std::string before = State();
  EXPECT_FALSE(document.RenameEntry(Entry("a"), ""));
  EXPECT_EQ(notices.messages, (std::vector<RecordingNotices::Message>{{"An entry's name cannot be empty.", false}}));
  EXPECT_EQ(State(), before);
  EXPECT_FALSE(document.IsModified());
}

TEST_F(RenameTest, AnEntryThatLeftTheSheetIsNotRenamed) {
  const RectPtr entry = Entry("b");
  ASSERT_TRUE(document.Remove(entry));
  // The removed entry is still held here, yet the rename fails and Remove stays the last step.
  EXPECT_FALSE(document.RenameEntry(entry, "x"));
  EXPECT_EQ(entry->name, "b");
  EXPECT_EQ(document.UndoName(), "Remove");
}

}  // namespace
}  // namespace tessarin
