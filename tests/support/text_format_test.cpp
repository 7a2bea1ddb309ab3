/*
 * Table-driven tests pin down two text helpers: FormatText, which puts the values in order into
 * the pieces cut by "%s" markers, and SplitFirst, which returns the text before a separator and
 * leaves only what follows it in place.
 */
#include "support/text_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarin {
namespace {

// One table row: a format, the values it consumes in order, and the exact output expected.
struct FormatCase {
  const char* format;
  std::vector<std::string> values;
  const char* expected;
};

TEST(FormatTextTest, FillsMarkersPieceByPiece) {
  const FormatCase cases[] = {
      {"%s  -  X,Y: %s,%s  WxH: %s,%s  Undo: %s", {"img", "1", "2", "3", "4", "0"}, "img  -  X,Y: 1,2  WxH: 3,4  Undo: 0"},
      {"%s,%s,%s,%s", {"a", "0", "0", "8"}, "a,0,0,8"},
      {"a%sb%sc", {"X"}, "aXbc"},           // a marker without a value disappears
      {"a%s", {"X", "Y"}, "aX"},            // format ends with a marker: surplus dropped
      {"a%sb", {"X", "Y", "Z"}, "aXbY"},    // trailing text takes one surplus value
      {"", {"X", "Y"}, ""},
      {"%s%s", {"X", "Y"}, "XY"},
      {"plain", {}, "plain"},
      {"plain", {"X", "Y"}, "plainX"},
      {"%s", {"%s"}, "%s"},                 // values are inserted as they are
      {"%s|%s", {"%s", "b"}, "%s|b"},
      {"100%", {"X"}, "100%X"},             // a lone percent sign is ordinary text
      {"%%s", {"X"}, "%X"},
  };
  for (const FormatCase& c : cases) {
    // Every row shares one test, so the streamed format names the failing row.
    EXPECT_EQ(FormatText(c.format, c.values), c.expected) << "format \"" << c.format << "\"";
  }
}

// With no separator present, as in "abc", the whole text is the head and the rest is empty.
struct SplitCase {
  const char* text;
  const char* separator;
  const char* head;
  const char* rest;
};

TEST(SplitFirstTest, ReturnsTheHeadAndLeavesWhatFollowsTheSeparator) {
  const SplitCase cases[] = {
      {"a, b, c", ", ", "a", "b, c"},
      {"abc", ",", "abc", ""},
      {",x", ",", "", "x"},
      {"x,", ",", "x", ""},
      {"", ",", "", ""},
      {"a%sb%s", "%s", "a", "b%s"},
  };
  for (const SplitCase& c : cases) {
    // SplitFirst edits its argument, so each row works on a fresh copy.
    std::string text = c.text;
    EXPECT_EQ(SplitFirst(text, c.separator), c.head) << "text \"" << c.text << "\"";
    EXPECT_EQ(text, c.rest) << "text \"" << c.text << "\"";
  }
}

// The last call finds no separator, so it returns "c" and leaves the text empty.
TEST(SplitFirstTest, RepeatedSplitsWalkThroughTheText) {
  std::string text = "a, b, c";
  EXPECT_EQ(SplitFirst(text, ", "), "a");
  EXPECT_EQ(SplitFirst(text, ", "), "b");
  EXPECT_EQ(SplitFirst(text, ", "), "c");
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace tessarin
