/*
 * Checks that ParseFileFilter splits a filter at semicolons into groups, each with a label before
 * a colon and comma-separated extensions after it, and that an empty filter gives no groups.
 */
#include <gtest/gtest.h>

#include "platform/file_filter.h"

namespace tessarin {
namespace {

TEST(FileFilter, GroupsLabelsAndExtensions) {
  using Groups = std::vector<TFileFilterGroup>;
  const struct {
    std::string filter;
    Groups groups;
  } cases[] = {
      {"Gfx Files:png,jpg,jpeg,bmp;All Files:*",
       {{"Gfx Files", {"png", "jpg", "jpeg", "bmp"}}, {"All Files", {"*"}}}},
      {"Tessarin Project Files:tsp;All Files:*", {{"Tessarin Project Files", {"tsp"}}, {"All Files", {"*"}}}},
      // Without any label the extensions form one group called "Files".
      {"png,bmp", {{"Files", {"png", "bmp"}}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFileFilter(c.filter), c.groups) << c.filter;
}

}  // namespace
}  // namespace tessarin
