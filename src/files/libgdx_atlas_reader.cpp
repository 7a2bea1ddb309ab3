/*
 * Parses a libGDX text atlas into pages, frames and sets. The text is split into lines, and
 * TLibGdxReader walks them with a single cursor: it skips blank lines and any header fields, then
 * takes each page's name line and fields, then reads regions (a name line followed by "key:
 * values" lines) until a blank line ends the page. SetField fills each region's TRegion; after the
 * last page, MakeSets groups indexed regions that share a name, and Finished fills default sizes
 * and the top-based offset before checking each frame.
 */
#include "files/libgdx_atlas_reader.h"

#include <algorithm>
#include <map>

#include "files/atlas_read_error.h"

namespace tessarin {
namespace {

// Lines end at LF, CR or CR LF, as libGDX reads them.
std::vector<std::string> Lines(const std::string& text) {
  // Starting with one empty line means empty text still yields one line; a break at the very end
  // adds a final empty line.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') {
      lines.back() += text[i];
      continue;
    }
    // CR LF counts as one break, so "a\r\nb" gives two lines, not three.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.emplace_back();
  }
  return lines;
}

std::string Trimmed(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

// A "key: a, b" line's key and values; nothing for a line without a colon.
struct TField {
  std::string key;
  std::vector<std::string> values;
};
std::optional<TField> FieldOf(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return std::nullopt;
  TField field{Trimmed(line.substr(0, colon)), {}};
  std::string rest = line.substr(colon + 1);
  for (size_t start = 0;;) {
    const size_t comma = rest.find(',', start);
    // With no comma left, comma is npos and the substring runs to the end; "size: 4, 8" gives "4"
    // and "8", and "key:" with nothing after it gives one empty value.
    field.values.push_back(Trimmed(rest.substr(start, comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return field;
}

// The field's first count values as numbers.
std::vector<int> Numbers(const TField& field, size_t count, const std::string& region) {
  if (field.values.size() < count) throw AtlasError(region, field.key + " needs " + std::to_string(count) + " values");
  std::vector<int> numbers;
  for (size_t i = 0; i < count; ++i) numbers.push_back(AtlasNumber(field.values[i], region, field.key));
  return numbers;
}

struct TRegion {
  TAtlasFrame frame;
  int index = -1;
  int offsetFromBottom = 0;  // libGDX measures the offset from the whole's bottom-left
  bool hasOrig = false;
};

void SetField(TRegion& region, const TField& field) {
  TAtlasFrame& frame = region.frame;
  const std::string& name = frame.name;
  const auto set = [&](size_t count, std::initializer_list<int*> targets) {
    const std::vector<int> numbers = Numbers(field, count, name);
    size_t i = 0;
    for (int* target : targets) *target = numbers[i++];
  };
  if (field.key == "xy") set(2, {&frame.x, &frame.y});
  else if (field.key == "size") set(2, {&frame.w, &frame.h});
  else if (field.key == "bounds") set(4, {&frame.x, &frame.y, &frame.w, &frame.h});
  else if (field.key == "orig") set(2, {&frame.sourceW, &frame.sourceH});
  else if (field.key == "offset") set(2, {&frame.offsetX, &region.offsetFromBottom});
  else if (field.key == "offsets") set(4, {&frame.offsetX, &region.offsetFromBottom, &frame.sourceW, &frame.sourceH});
  else if (field.key == "index") set(1, {&region.index});
  else if (field.key == "rotate") {
    // FieldOf always pushes at least one value, so front() always has something to read.
    const std::string value = field.values.front();
    if (value == "true" || value == "90") frame.turn = TTurn::CounterClockwise;
    else if (value != "false" && value != "0") throw AtlasError(name, "rotate is neither true, false, 0 nor 90: " + value);
  }
  // Either key supplies the whole size, so Finished must not replace it with the packed size.
  region.hasOrig = region.hasOrig || field.key == "orig" || field.key == "offsets";
}

TAtlasFrame Finished(TRegion region) {
  TAtlasFrame& frame = region.frame;
  if (!region.hasOrig) {
    frame.sourceW = frame.w;
    frame.sourceH = frame.h;
  }
  // Turns the bottom-based offset into a top-based one: a region 10 high, 3 up from the bottom of
  // a picture 20 high, gets 20 - 3 - 10 = 7.
  frame.offsetY = frame.sourceH - region.offsetFromBottom - frame.h;
  CheckFrameValues(frame);
  return frame;
}

// Regions that share a name and carry indexes become one set in index order.
void MakeSets(std::vector<TRegion>& regions, TAtlasDescriptor& atlas) {
  std::map<std::string, std::vector<TRegion*>> groups;
  for (auto& region : regions) {
    // A region without an index field keeps -1 and so stays out of every set.
    if (region.index >= 0) groups[region.frame.name].push_back(&region);
  }
  for (auto& [name, members] : groups) {
    // A single indexed region stays a plain frame and gets no set.
    if (members.size() < 2) continue;
    // stable_sort keeps file order among regions with equal indexes.
    std::stable_sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->index < b->index; });
    TAtlasSet set{name, {}};
    for (TRegion* member : members) {
      // Regions "walk" with indexes 0, 1 and 2 become walk, walk_1 and walk_2; the set lists those
      // names.
      if (member != members.front()) member->frame.name = name + "_" + std::to_string(member->index);
      set.members.push_back(member->frame.name);
    }
    atlas.sets.push_back(std::move(set));
  }
}

class TLibGdxReader {
 public:
  explicit TLibGdxReader(const std::string& text) : lines_(Lines(text)) {}

  TAtlasDescriptor Read() {
    std::vector<TRegion> regions;
    SkipBlank();
    while (at_ < lines_.size() && FieldOf(lines_[at_])) ++at_;  // the newer format's header fields
    while (SkipBlank(), at_ < lines_.size()) {
      // After the blank lines, any line starts a new page; its trimmed text is the page name, and
      // the regions that follow refer to the page by its position.
      atlas_.pages.push_back(Trimmed(lines_[at_++]));
      while (at_ < lines_.size() && FieldOf(lines_[at_])) ++at_;  // the page's fields
      // A blank line ends the page's regions, and the outer loop then skips blank lines to the
      // next page.
      while (at_ < lines_.size() && !Trimmed(lines_[at_]).empty()) {
        // The cap is checked before each region is read, so no more than kMaxAtlasFrames regions
        // are ever kept.
        if (regions.size() == kMaxAtlasFrames) {
          throw AtlasError("", "more than " + std::to_string(kMaxAtlasFrames) + " regions");
        }
        regions.push_back(Region());
      }
    }
    // Sets are made before Finished moves the regions out, because MakeSets renames frames through
    // pointers into regions.
    MakeSets(regions, atlas_);
    for (auto& region : regions) atlas_.frames.push_back(Finished(std::move(region)));
    return std::move(atlas_);
  }

 private:
  void SkipBlank() {
    while (at_ < lines_.size() && Trimmed(lines_[at_]).empty()) ++at_;
  }

  TRegion Region() {
    TRegion region;
    region.frame.name = Trimmed(lines_[at_++]);
    // The region belongs to the last page name read, counted from zero.
    region.frame.page = static_cast<int>(atlas_.pages.size()) - 1;
    // Fields are read until the first line without a colon, which is either the next region's name
    // or a blank line.
    for (std::optional<TField> field; at_ < lines_.size() && (field = FieldOf(lines_[at_])); ++at_) {
      SetField(region, *field);
    }
    return region;
  }

  std::vector<std::string> lines_;
  size_t at_ = 0;
  TAtlasDescriptor atlas_;
};

}  // namespace

TAtlasDescriptor ReadLibGdxDescriptor(const std::string& text) { return TLibGdxReader(text).Read(); }

}  // namespace tessarin
