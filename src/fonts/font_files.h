#pragma once

#include <map>
#include <string>
#include <vector>

#include "fonts/mi_font.h"

namespace tessarin {

// The folders in which the system keeps its fonts, as fontconfig knows them;
// those that exist, without duplicates.
std::vector<std::string> SystemFontFolders();

// The font files under a folder and its sub-folders: ".ttf" and ".otf" in any
// letter case, sorted by path. Nothing for a folder that cannot be read.
std::vector<std::string> ListFontFiles(const std::string& folder);

// Fonts by family name in ascending order of the names (case-sensitive), each
// family's typefaces in the order they were added.
class TFontFamilies {
 public:
  void Add(const FontPtr& font);
  void Clear() { families_.clear(); }
  int Count() const { return static_cast<int>(families_.size()); }
  // The family name at a position of the ordered families; empty when there is none.
  std::string NameAt(int position) const;
  // The typefaces of the family at a position; none when there is no such family.
  std::vector<FontPtr> TypefacesAt(int position) const;

 private:
  std::map<std::string, std::vector<FontPtr>> families_;
};

}  // namespace tessarin
