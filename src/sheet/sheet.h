#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/notices.h"
#include "sheet/decoded_cache.h"
#include "sheet/name_index.h"
#include "sheet/rect.h"

namespace tessarin {

// Time spent reading and decoding picture files, in microseconds summed over
// the threads that did it.
struct TLoadTimes {
  std::atomic<int64_t> read{0};
  std::atomic<int64_t> decode{0};
};

// A picture file to add and the name its entry asks for.
struct TImageFile {
  std::string path;
  std::string name;
};

// The files, each entry named after its file's name.
std::vector<TImageFile> NamedAfterFiles(const std::vector<std::string>& paths);

// What loading many files may use: where to count its time, and decoded
// pictures to take for files that did not change (and to keep new ones in).
struct TLoadAids {
  TLoadTimes* times = nullptr;
  TDecodedCache* cache = nullptr;
};

// The most entries a sheet holds; a command that would make more is refused
// before it makes any.
inline constexpr int kMaxEntries = 1 << 20;

// A sheet: the ordered entries that are packed into one texture, with the
// pixel format of the first loaded picture and the key of the last sort.
class TSheet {
 public:
  // notices receives the messages of loading; colorSeed seeds new entries' random colours.
  explicit TSheet(Notices& notices, unsigned colorSeed = std::random_device{}());

  RectList rectList;     // all entries in sheet order
  int loadedFormat = 0;  // pixel format code of the first picture loaded from a file; never reset
  int sortMode = 0;      // key of Compare: 0 area, 1 longest side, 2 perimeter

  Notices& GetNotices() const { return notices_; }

  // A bare entry, not in the sheet, with a random colour of components 1..255.
  RectPtr NewEntry();

  // Removes every entry.
  void Clear();
  // New entry holding img, named uniquely after name (made valid UTF-8), at (-10, -10).
  RectPtr CreateFromImage(ImagePtr img, const std::string& name, int charW);
  // New spacer entry.
  RectPtr Create(const std::string& name, int w, int h, int x, int y);
  // New entry from an image file; null when it cannot be read, after the notice
  // "Could not load: " with the path and the reason in brackets.
  RectPtr Load(const std::string& path);
  // Load for each file in order, each entry named as the file asks, with the
  // files read and decoded on all cores: entries, names and notices are exactly
  // those of a sequential run. After each file, in order, afterEach gets its
  // entry (null when it could not be read); when afterEach returns false no
  // later file is added or reported.
  void LoadAll(const std::vector<TImageFile>& files, const std::function<bool(const RectPtr&)>& afterEach,
               const TLoadAids& aids);

  void ClearSelected();
  RectPtr FindSelected() const;
  // The entry of that name (names are unique in the sheet and change only by Rename).
  RectPtr FindName(const std::string& name) const;
  // 0-based position in the sheet; -1 when the entry is not in it.
  int FindIndex(const RectPtr& entry) const;

  // Takes the entry out of the sheet and out of every animation link.
  void Remove(const RectPtr& entry);
  // Puts a removed entry back under its own name (which must be free), before
  // the entry before (null: at the end). Animation links are the caller's.
  void Insert(const RectPtr& entry, const RectPtr& before);
  // Gives the entry in the sheet the wanted name, made unique among the others.
  void Rename(const RectPtr& entry, const std::string& wantedName);
  // Appends an entry that is in no sheet, renamed as new entries are when its
  // name is taken. Animation links are the caller's.
  void Adopt(const RectPtr& entry) { Append(entry, entry->name); }
  // New entry with a pixel copy of the entry's picture; null for an entry without one.
  RectPtr Duplicate(const RectPtr& entry);
  // Reads the entry's picture again from its file; unchanged when that fails,
  // with the notice Load gives.
  void ReloadImage(const RectPtr& entry);

  // Makes frame the last frame of root (both links).
  static void LinkFrame(const RectPtr& root, const RectPtr& frame);

  // Draws every entry, then lights up the frames of the last selected entry and frames every selected one.
  void DrawAll(DrawSurface& surface) const;
  // The first entry in sheet order whose IsOver holds for the point; null when none.
  RectPtr EntryAt(int mx, int my) const;
  // EntryAt, with the entry found outlined in white on the surface.
  RectPtr MouseOver(DrawSurface& surface, int mx, int my) const;

 private:
  struct TLoadedFile {
    ImagePtr img;
    double lastMod = 0;
    std::string failure;  // why there is no img
    std::optional<TNineSlice> nineSlice;  // what a nine-patch file's marks give
  };
  static TLoadedFile LoadFile(const std::string& path, const TLoadAids& aids);
  static TLoadedFile DecodeFile(const std::string& path, const TLoadAids& aids);
  RectPtr AddLoaded(const TImageFile& file, TLoadedFile loaded);
  void NoticeNotLoaded(const std::string& path, const TLoadedFile& loaded);
  RectPtr Append(RectPtr entry, const std::string& wantedName);
  void CheckFormat(const ImagePtr& img, const std::string& path, bool serious);

  Notices& notices_;
  std::mt19937 colorRandom_;
  TNameIndex names_;  // the entries of rectList by name
};

}  // namespace tessarin
