/*
 * Reads an atlas descriptor file, plus any further descriptor files it names, into one
 * TAtlasDescriptor. DescriptorText loads a whole file under a size cap, and ReadText picks a
 * parser by the file's first non-blank character. ReadAtlasDescriptor then resolves each related
 * name beside the first file through BesideDescriptor, which refuses names that are absolute or
 * climb out with "..". Append merges each further file's pages, frames and sets.
 */
#include "files/atlas_reader.h"

#include <algorithm>

#include "files/atlas_read_error.h"
#include "files/json_atlas_reader.h"
#include "files/libgdx_atlas_reader.h"
#include "files/sparrow_atlas_reader.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace tessarin {
namespace {

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string DescriptorText(const std::string& path) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) throw AtlasError("", "cannot read it: " + bytes.Reason());
  if (bytes->size() > kMaxDescriptorBytes) throw AtlasError("", "larger than any atlas descriptor");
  return std::string(bytes->begin(), bytes->end());
}

TAtlasDescriptor ReadText(const std::string& text) {
  // This skips spaces, tabs, line breaks and the bytes of a UTF-8 byte-order mark. Text that is
  // empty or all blanks falls through to the libGDX reader.
  const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first != std::string::npos && text[first] == '{') return ReadJsonAtlasDescriptor(text);
  if (first != std::string::npos && text[first] == '<') return ReadSparrowDescriptor(text);
  return ReadLibGdxDescriptor(text);
}

// Adds a further page's atlas: its pages after ours, its animations' members
// after those of the same name.
void Append(TAtlasDescriptor& atlas, TAtlasDescriptor more) {
  // The frame page indices in `more` count from 0, so each is shifted by the page count already
  // held. For example, with 2 pages held, a frame on page 0 of `more` becomes page 2.
  const int firstPage = static_cast<int>(atlas.pages.size());
  for (auto& page : more.pages) atlas.pages.push_back(std::move(page));
  for (auto& frame : more.frames) {
    // The cap is checked before each push, so the merged atlas never holds more than
    // kMaxAtlasFrames frames.
    if (atlas.frames.size() == kMaxAtlasFrames) throw AtlasError("", "more than " + std::to_string(kMaxAtlasFrames) + " frames");
    frame.page += firstPage;
    atlas.frames.push_back(std::move(frame));
  }
  for (auto& set : more.sets) {
    // Sets are matched by name with a linear search. A name already present only gains the new
    // members, so no two sets share a name after a merge.
    auto same = std::find_if(atlas.sets.begin(), atlas.sets.end(), [&set](const TAtlasSet& s) { return s.name == set.name; });
    if (same == atlas.sets.end()) atlas.sets.push_back(std::move(set));
    else same->members.insert(same->members.end(), set.members.begin(), set.members.end());
  }
}

}  // namespace

bool IsAtlasDescriptorName(const std::string& path) {
  const std::string name = Lowered(FileName(NormalisePath(path)));
  return name.ends_with(".json") || name.ends_with(".xml") || name.ends_with(".atlas");
}

std::string BesideDescriptor(const std::string& descriptorPath, const std::string& name) {
  const std::string normal = NormalisePath(name);
  // A leading slash, or a drive letter as in "C:x", counts as absolute.
  const bool absolute = normal.starts_with("/") || (normal.size() > 1 && normal[1] == ':');
  // Only whole ".." segments count as climbing, so "a/..b" is accepted.
  const bool climbs = normal == ".." || normal.starts_with("../") || normal.find("/../") != std::string::npos ||
                      normal.ends_with("/..");
  if (normal.empty() || absolute || climbs) throw AtlasError("", "names a file outside its folder: \"" + name + "\"");
  const size_t slash = descriptorPath.rfind('/');
  // With "art/hero.json" and "hero-1.json" this gives "art/hero-1.json". A descriptor path without
  // a slash leaves the name as it is.
  return slash == std::string::npos ? normal : descriptorPath.substr(0, slash + 1) + normal;
}

TAtlasDescriptor ReadAtlasDescriptor(const std::string& path) {
  TAtlasDescriptor atlas = ReadText(DescriptorText(path));
  // The names are taken out first so that the returned atlas names no further pages.
  const std::vector<std::string> related = std::move(atlas.related);
  atlas.related.clear();
  for (const auto& name : related) {
    const std::string file = BesideDescriptor(path, name);
    try {
      TAtlasDescriptor more = ReadText(DescriptorText(file));
      more.related.clear();  // only the first page names the others
      Append(atlas, std::move(more));
    } catch (const TFileError& error) {
      // Only TFileError is caught here. It is rethrown with the page's name in front, so the
      // message says which file failed.
      throw TFileError("its further page " + name + ": " + error.what());
    }
  }
  return atlas;
}

}  // namespace tessarin
