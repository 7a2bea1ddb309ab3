/*
 * Tests TMapF with string keys and shared_ptr values. Keys are reached by position in ascending
 * key order, and positions outside the map give null. Value positions count only the non-null
 * values.
 */
#include "support/map_f.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tessarin {
namespace {

using Map = TMapF<std::string, std::shared_ptr<int>>;

TEST(TMapFTest, PositionsFollowAscendingKeyOrder) {
  Map map;
  map["b"] = std::make_shared<int>(2);
  map["a"] = std::make_shared<int>(1);
  map["c"] = std::make_shared<int>(3);
  // Insertion order does not matter; positions come from key order.
  EXPECT_EQ(map.Count(), 3);
  const std::string expected[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(map.KeyAtIndex(i), nullptr) << i;
    EXPECT_EQ(*map.KeyAtIndex(i), expected[i]);
    EXPECT_EQ(*map.ValueAtIndex(i), i + 1);
  }
  // A position equal to Count or below zero returns null instead of failing.
  EXPECT_EQ(map.KeyAtIndex(3), nullptr);
  EXPECT_EQ(map.KeyAtIndex(-1), nullptr);
  EXPECT_EQ(map.ValueAtIndex(3), nullptr);
  EXPECT_EQ(map.ValueAtIndex(-1), nullptr);
}

TEST(TMapFTest, KeysCompareByCharacterCode) {
  Map map;
  for (const char* key : {"b", "B", "ab", "a"}) map[key] = std::make_shared<int>(0);
  // Keys compare by character code: 'B' (66) sorts before 'a' (97), and "a" sorts before "ab".
  const std::string expected[] = {"B", "a", "ab", "b"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(*map.KeyAtIndex(i), expected[i]);
}

TEST(TMapFTest, ValuePositionsSkipNullValues) {
  Map map;
  map["a"] = nullptr;
  map["b"] = std::make_shared<int>(2);
  map["c"] = nullptr;
  map["d"] = std::make_shared<int>(4);
  // Count includes the keys whose value is null.
  EXPECT_EQ(map.Count(), 4);
  EXPECT_EQ(*map.KeyAtIndex(1), "b");
  // Null values are skipped, so value position 0 is b's 2, position 1 is d's 4, and position 2 is
  // past the end.
  EXPECT_EQ(*map.ValueAtIndex(0), 2);
  EXPECT_EQ(*map.ValueAtIndex(1), 4);
  EXPECT_EQ(map.ValueAtIndex(2), nullptr);
}

TEST(TMapFTest, EmptyMapHasNothingAtAnyPosition) {
  Map map;
  EXPECT_EQ(map.Count(), 0);
  EXPECT_EQ(map.KeyAtIndex(0), nullptr);
  EXPECT_EQ(map.ValueAtIndex(0), nullptr);
}

}  // namespace
}  // namespace tessarin
