#include "support/ti_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace tessarin {
namespace {

// An element that compares equal to any other element of the same name, so that
// identity search can be told apart from equality search.
struct Item {
  std::string name;
  bool operator==(const Item& other) const { return name == other.name; }
};
using ItemPtr = std::shared_ptr<Item>;

class TiListTest : public ::testing::Test {
 protected:
  // Builds a list of one element per letter and keeps each element's link.
  void Fill(const std::string& letters) {
    for (char letter : letters) {
      items.push_back(std::make_shared<Item>(Item{std::string(1, letter)}));
      links.push_back(list.Append(items.back()));
    }
  }

  std::string Order() const {
    std::string order;
    for (const auto& item : list) order += item->name;
    return order;
  }

  // Every kept link still leads to its own element.
  void ExpectLinksKeepTheirValues() const {
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(*links[i], items[i]) << "link " << i;
  }

  TiList<ItemPtr> list;
  std::vector<ItemPtr> items;
  std::vector<TiList<ItemPtr>::Link> links;
};

struct MoveCase {
  const char* label;
  bool up;
  int index;  // of the element moved, in a, b, c
  int result;
  const char* order;
};

TEST_F(TiListTest, MovesSwapWithTheNeighbourOrReportTheEnd) {
  const MoveCase cases[] = {
      {"b up", true, 1, 1, "bac"},   {"a up (first)", true, 0, 0, "abc"},  {"c up (last)", true, 2, 1, "acb"},
      {"b down", false, 1, 1, "acb"}, {"c down (last)", false, 2, 0, "abc"}, {"a down (first)", false, 0, 1, "bac"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.label);
    list.Clear();
    items.clear();
    links.clear();
    Fill("abc");
    const int result = c.up ? list.MoveLinkUp(links[c.index]) : list.MoveLinkDown(links[c.index]);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Order(), c.order);
    ExpectLinksKeepTheirValues();
  }
}

TEST_F(TiListTest, SingleElementCannotMove) {
  Fill("a");
  EXPECT_EQ(list.MoveLinkUp(links[0]), 0);
  EXPECT_EQ(list.MoveLinkDown(links[0]), 0);
  EXPECT_EQ(Order(), "a");
}

TEST_F(TiListTest, RepeatedMovesCarryAnElementAcrossTheList) {
  Fill("abcd");
  EXPECT_EQ(list.MoveLinkDown(links[0]), 1);
  EXPECT_EQ(list.MoveLinkDown(links[0]), 1);
  EXPECT_EQ(list.MoveLinkDown(links[0]), 1);
  EXPECT_EQ(Order(), "bcda");
  EXPECT_EQ(list.MoveLinkDown(links[0]), 0);
  EXPECT_EQ(list.MoveLinkUp(links[3]), 1);
  EXPECT_EQ(list.MoveLinkUp(links[3]), 1);
  EXPECT_EQ(Order(), "dbca");
  EXPECT_EQ(list.MoveLinkUp(links[3]), 0);
  ExpectLinksKeepTheirValues();
}

TEST_F(TiListTest, LinksSurviveSortAndReverseAndStillMove) {
  Fill("dbca");
  list.StableSort([](const ItemPtr& l, const ItemPtr& r) { return l->name < r->name; });
  EXPECT_EQ(Order(), "abcd");
  ExpectLinksKeepTheirValues();
  list.Reverse();
  EXPECT_EQ(Order(), "dcba");
  ExpectLinksKeepTheirValues();
  // b (kept as links[1]) now sits third; a move through the old link acts on it.
  EXPECT_EQ(list.MoveLinkUp(links[1]), 1);
  EXPECT_EQ(Order(), "dbca");
}

TEST_F(TiListTest, StableSortKeepsTheOrderOfEqualElements) {
  Fill("bBaA");
  list.StableSort([](const ItemPtr& l, const ItemPtr& r) { return std::tolower(l->name[0]) < std::tolower(r->name[0]); });
  EXPECT_EQ(Order(), "aAbB");
}

TEST_F(TiListTest, SearchesCompareIdentityNotEquality) {
  Fill("abc");
  EXPECT_EQ(list.IndexForValue(items[0]), 0);
  EXPECT_EQ(list.IndexForValue(items[2]), 2);
  auto found = list.FindLinkR(items[1]);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, links[1]);

  auto twin = std::make_shared<Item>(Item{"b"});
  ASSERT_TRUE(*twin == *items[1]);
  EXPECT_EQ(list.IndexForValue(twin), -1);
  EXPECT_FALSE(list.FindLinkR(twin).has_value());
}

TEST_F(TiListTest, SearchFindsTheFirstOccurrenceAndFollowsMoves) {
  Fill("ab");
  list.Append(items[1]);  // b held twice: a, b, b
  EXPECT_EQ(list.IndexForValue(items[1]), 1);
  EXPECT_EQ(*list.FindLinkR(items[1]), links[1]);
  list.MoveLinkUp(links[1]);  // b, a, b
  EXPECT_EQ(list.IndexForValue(items[1]), 0);
  EXPECT_EQ(list.IndexForValue(items[0]), 1);
}

TEST_F(TiListTest, RemovedElementIsNoLongerFound) {
  Fill("abc");
  list.RemoveLink(links[1]);
  EXPECT_EQ(Order(), "ac");
  EXPECT_EQ(list.IndexForValue(items[1]), -1);
  EXPECT_EQ(list.IndexForValue(items[2]), 1);
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace
}  // namespace tessarin
