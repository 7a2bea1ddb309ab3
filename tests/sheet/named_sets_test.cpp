/*
 * Checks how runs of entries are found whose names share a stem and differ only in a trailing
 * number, and how such runs are linked into animation sets. SetsText writes each set root first,
 * so one string compares whole results. AddPictures adds one 2 x 2 picture per space-separated
 * name, in the order given.
 */
#include "sheet/named_sets.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "sheet_fixture.h"

namespace tessarin {
namespace {

// The sets as "root,frame,...", sets separated by " | ".
std::string SetsText(const std::vector<TNamedSet>& sets) {
  std::string text;
  for (const auto& set : sets) {
    text += text.empty() ? "" : " | ";
    // set[0] is written first, so a set's order shows up in the text as well as its members.
    for (size_t i = 0; i < set.size(); ++i) text += (i == 0 ? "" : ",") + set[i]->name;
  }
  return text;
}

class NamedSetsTest : public SheetTest {
 protected:
  void AddPictures(const std::string& names) {
    std::istringstream words(names);
    for (std::string name; words >> name;) AddPicture(name, 2, 2);
  }
};

TEST_F(NamedSetsTest, RunsOfNamesThatDifferOnlyInATrailingNumber) {
  const struct {
    // Sheet order matters for equal numbers and for which set comes first, so the names are added
    // exactly as listed.
    const char* names;  // in sheet order
    const char* sets;
  } cases[] = {
      {"walk_02 walk_01 walk_03", "walk_01,walk_02,walk_03"},
      {"walk_10 walk_2 walk_9 walk_1", "walk_1,walk_2,walk_9,walk_10"},  // by value, not by text
      {"walk_1 walk-2 walk3 walk_4 walk-5 walk6", "walk_1,walk_4 | walk-2,walk-5 | walk3,walk6"},
      {"snowball/walk-1 snowball/walk-0 tux/walk-0", "snowball/walk-0,snowball/walk-1"},
      {"idle_0 hero run_5", ""},  // a run of one makes no set
      {"a1b a2b a3", ""},         // the number must end the name
      {"x_007 x_7 x_06", "x_06,x_007,x_7"},  // equal values keep sheet order
      {"0 1", "0,1"},                         // an empty stem is a stem
      {"f_99999999999999999999999 f_100000000000000000000000 f_3",
       "f_3,f_99999999999999999999999,f_100000000000000000000000"},
      {"b_1 a_1 b_2 a_2", "b_1,b_2 | a_1,a_2"},  // sets in the order they start
  };
  for (const auto& c : cases) {
    // Clearing keeps names from earlier cases from joining this case's runs.
    sheet.Clear();
    AddPictures(c.names);
    EXPECT_EQ(SetsText(FindNamedSets(sheet)), c.sets) << c.names;
  }
}

// walk_1 and jump_1 are already in a set, so they are skipped. That leaves jump_2 as a run of one,
// while walk_2 and walk_3 still form a set. The gap entries come from sheet.Create with no picture
// and are ignored, although their names would otherwise form a run.
TEST_F(NamedSetsTest, EntriesInASetAndSpacersAreLeftAlone) {
  const RectPtr root = AddPicture("walk_1", 2, 2);
  TSheet::LinkFrame(root, AddPicture("other", 2, 2));
  AddPicture("walk_2", 2, 2);
  AddPicture("walk_3", 2, 2);
  const RectPtr frame = AddPicture("jump_1", 2, 2);
  TSheet::LinkFrame(root, frame);
  AddPicture("jump_2", 2, 2);
  sheet.Create("gap_1", 2, 2, 0, 0);
  sheet.Create("gap_2", 2, 2, 0, 0);
  EXPECT_EQ(SetsText(FindNamedSets(sheet)), "walk_2,walk_3");
}

// After linking, the lowest number (run_1, jump_1) is each set's root and the others hang from it
// in numeric order. The sheet list keeps its order, and nothing is left to find a second time.
TEST_F(NamedSetsTest, LinkingMakesTheLowestTheRootAndKeepsTheSheetOrder) {
  AddPictures("run_3 run_1 jump_2 run_2 jump_1");
  LinkNamedSets(FindNamedSets(sheet));
  EXPECT_EQ(Names(), "run_3 run_1 jump_2 run_2 jump_1");
  const RectPtr run = sheet.FindName("run_1"), jump = sheet.FindName("jump_1");
  const auto frames = [](const RectPtr& root) {
    std::string names;
    // Each frame is written as name<parent, so the text shows that every frame points back to the
    // right root.
    for (const auto& frame : root->aList) names += (names.empty() ? "" : ",") + frame->name + "<" + frame->Parent()->name;
    return names;
  };
  EXPECT_EQ(frames(run), "run_2<run_1,run_3<run_1");
  EXPECT_EQ(frames(jump), "jump_2<jump_1");
  EXPECT_TRUE(FindNamedSets(sheet).empty());
}

}  // namespace
}  // namespace tessarin
