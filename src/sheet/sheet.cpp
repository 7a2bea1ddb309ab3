/*
 * Keeps a sheet's ordered entry list together with a name index, and builds entries from sizes or
 * from picture files, with a random fill colour for each. Entries join through Append or Insert,
 * which record the name in names_. They leave through Remove, which also undoes their animation
 * links and drops the name, so the list and the index stay in step. Loading is split in two:
 * LoadFile reads, decodes and reads nine-patch marks without touching the sheet, and AddLoaded
 * turns a result into an entry or a notice. LoadAll hands the first step to ProduceInOrder and
 * passes each result to the second step together with its own file.
 */
#include "sheet/sheet.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/byte_arena.h"
#include "platform/file_system.h"
#include "platform/image_io.h"
#include "platform/paths.h"
#include "sheet/nine_patch.h"
#include "support/latin1.h"
#include "support/ordered_parallel.h"

namespace tessarin {
namespace {

// The entry name comes from the file name of the normalised path, passed through EntryNameOf.
TImageFile NamedAfterFile(const std::string& path) { return {path, EntryNameOf(FileName(NormalisePath(path)))}; }

}  // namespace

std::vector<TImageFile> NamedAfterFiles(const std::vector<std::string>& paths) {
  std::vector<TImageFile> files;
  files.reserve(paths.size());
  for (const auto& path : paths) files.push_back(NamedAfterFile(path));
  return files;
}

TSheet::TSheet(Notices& notices, unsigned colorSeed) : notices_(notices), colorRandom_(colorSeed) {}

RectPtr TSheet::NewEntry() {
  auto entry = std::make_shared<TRect>();
  // Each component is drawn from 1..255 by colorRandom_, so a given constructor seed always yields
  // the same sequence of colours.
  std::uniform_int_distribution<int> component(1, 255);
  const int r = component(colorRandom_), g = component(colorRandom_), b = component(colorRandom_);
  entry->DoColor(r, g, b);
  return entry;
}

RectPtr TSheet::Append(RectPtr entry, const std::string& wantedName) {
  // File names need not be UTF-8: their stray bytes are read as Latin-1, and a
  // name that then equals another is made unique like any other duplicate, so
  // that no output can merge two entries.
  entry->name = names_.Unique(ToUtf8(wantedName));
  names_.Add(entry);
  entry->link = rectList.Append(entry);
  return entry;
}

void TSheet::Clear() {
  // Removing unlinks the node in hand, so take a copy of the order first.
  std::vector<RectPtr> entries(rectList.begin(), rectList.end());
  for (const auto& entry : entries) Remove(entry);
}

RectPtr TSheet::CreateFromImage(ImagePtr img, const std::string& name, int charW) {
  auto entry = NewEntry();
  // A null picture gives a 0 x 0 entry. The place -10 keeps Draw from showing the entry.
  entry->w = img ? img->Width() : 0;
  entry->h = img ? img->Height() : 0;
  entry->img = std::move(img);
  entry->charW = charW;
  entry->x = entry->y = -10;
  return Append(std::move(entry), name);
}

RectPtr TSheet::Create(const std::string& name, int w, int h, int x, int y) {
  auto entry = NewEntry();
  entry->w = w;
  entry->h = h;
  entry->x = x;
  entry->y = y;
  return Append(std::move(entry), name);
}

void TSheet::CheckFormat(const ImagePtr& img, const std::string& path, bool serious) {
  const int format = static_cast<int>(img->Format());
  // The first picture checked sets loadedFormat, and any later picture in another format raises a
  // notice. AddLoaded marks it serious; ReloadImage does not.
  if (loadedFormat == 0) {
    loadedFormat = format;
  } else if (format != loadedFormat) {
    notices_.Notice("Formats don't match: " + path, serious);
  }
}

TSheet::TLoadedFile TSheet::LoadFile(const std::string& path, const TLoadAids& aids) {
  TLoadedFile loaded = DecodeFile(path, aids);
  if (!loaded.img || !IsNinePatchFile(path)) return loaded;
  // The cache keeps the file's picture as decoded, so the marks are read on every load.
  TFailable<TNinePatch> patch = ReadNinePatch(loaded.img->Lock());
  // A border that breaks the nine-patch rules returns a null picture, so callers report it like a
  // file that could not be read.
  if (!patch) return {nullptr, 0, "not a nine-patch: " + patch.Reason(), std::nullopt};
  return {patch->picture, loaded.lastMod, "", patch->slice};
}

TSheet::TLoadedFile TSheet::DecodeFile(const std::string& path, const TLoadAids& aids) {
  using Clock = std::chrono::steady_clock;
  // The stamp is taken before reading: a file changed meanwhile is read again next time.
  const std::optional<TFileStamp> stamp = aids.cache ? FileStampOf(path) : std::nullopt;
  if (stamp) {
    if (ImagePtr kept = aids.cache->Find(path, *stamp)) return {std::move(kept), stamp->ModTime(), ""};
  }
  const auto start = Clock::now();
  const TFailable<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  const auto read = Clock::now();
  const TFailable<ImagePtr> img = bytes ? DecodeImage(*bytes) : bytes.Failure();
  // A read failure reaches img through bytes.Failure(), so the reason names whichever step failed.
  // nineSlice is left empty here and filled in by LoadFile.
  TLoadedFile loaded{img.ValueOr(nullptr), 0, img.Reason()};
  if (loaded.img) loaded.lastMod = FileModTime(path);
  if (loaded.img && stamp) aids.cache->Keep(path, *stamp, loaded.img);
  if (aids.times) {
    const auto micros = [](auto duration) {
      return std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
    };
    aids.times->read += micros(read - start);
    aids.times->decode += micros(Clock::now() - read);
  }
  return loaded;
}

void TSheet::NoticeNotLoaded(const std::string& path, const TLoadedFile& loaded) {
  notices_.Notice("Could not load: " + path + " (" + loaded.failure + ")", false);
}

RectPtr TSheet::AddLoaded(const TImageFile& file, TLoadedFile loaded) {
  const std::string& path = file.path;
  if (!loaded.img) {
    NoticeNotLoaded(path, loaded);
    return nullptr;
  }
  auto entry = NewEntry();
  entry->file = path;
  entry->lastMod = loaded.lastMod;
  entry->w = loaded.img->Width();
  entry->h = loaded.img->Height();
  entry->img = loaded.img;
  entry->x = entry->y = -10;
  entry->nineSlice = loaded.nineSlice;
  // Append may change this name: a second "button.9.png" becomes "button_2".
  Append(entry, loaded.nineSlice ? NinePatchEntryName(file.name) : file.name);
  CheckFormat(loaded.img, path, true);
  return entry;
}

// A single load uses neither the cache nor the timers.
RectPtr TSheet::Load(const std::string& path) { return AddLoaded(NamedAfterFile(path), LoadFile(path, {})); }

void TSheet::LoadAll(const std::vector<TImageFile>& files, const std::function<bool(const RectPtr&)>& afterEach,
                     const TLoadAids& aids) {
  // The pictures of a batch are kept together, mostly until the sheet goes.
  TByteArena arena;
  ProduceInOrder(
      files.size(),
      [&files, &aids, &arena](size_t i) {
        const TByteArena::Scope inArena(arena);
        return LoadFile(files[i].path, aids);
      },
      [&](size_t i, TLoadedFile loaded) { return afterEach(AddLoaded(files[i], std::move(loaded))); });
}

void TSheet::ReloadImage(const RectPtr& entry) {
  const TLoadedFile loaded = LoadFile(entry->file, {});
  // On failure the entry keeps its picture, marks and disk state unchanged.
  if (!loaded.img) {
    NoticeNotLoaded(entry->file, loaded);
    return;
  }
  entry->img = loaded.img;
  entry->lastMod = loaded.lastMod;
  // A nine-patch file's marks are the entry's borders, so they come back with its picture.
  if (loaded.nineSlice) entry->nineSlice = loaded.nineSlice;
  entry->savedEffects = false;
  entry->disk = DiskState::Same;
  entry->w = loaded.img->Width();
  entry->h = loaded.img->Height();
  CheckFormat(loaded.img, entry->file, false);
}

RectPtr TSheet::Duplicate(const RectPtr& entry) {
  // Spacers have no picture to copy, so they give null.
  if (!entry->img) return nullptr;
  const TPixmap& source = entry->img->Lock();
  // Pasting into a new pixmap gives the copy a picture of its own. Pivot, nine-slice data and
  // animation links are not copied, and the name is made unique by Append.
  TPixmap copy(entry->w, entry->h, source.Format());
  copy.Paste(source, 0, 0);
  auto duplicate = CreateFromImage(TImage::FromPixmap(copy), entry->name, entry->charW);
  duplicate->file = entry->file;
  duplicate->lastMod = entry->lastMod;
  duplicate->savedEffects = entry->CarriesEffects();
  duplicate->color.CopyFrom(entry->color);
  return duplicate;
}

void TSheet::Remove(const RectPtr& entry) {
  // Frames are orphaned first, then the entry leaves its own root. Only a linked entry leaves the
  // list and the index, so removing it twice does nothing the second time.
  for (const auto& frame : entry->aList) frame->parent.reset();
  entry->aList.Clear();
  if (auto root = entry->Parent()) {
    if (auto frameLink = root->aList.FindLinkR(entry)) root->aList.RemoveLink(*frameLink);
    entry->parent.reset();
  }
  if (entry->link) {
    rectList.RemoveLink(*entry->link);
    entry->link.reset();
    names_.Remove(entry);
  }
}

void TSheet::Insert(const RectPtr& entry, const RectPtr& before) {
  // The name is taken as it is and must be free. A null before puts the entry at the end;
  // otherwise before must still be linked.
  names_.Add(entry);
  entry->link = rectList.InsertBefore(before ? *before->link : rectList.end(), entry);
}

void TSheet::Rename(const RectPtr& entry, const std::string& wantedName) {
  // Removing first frees the entry's own name, so renaming "a" to "a" keeps "a" instead of giving
  // "a_2".
  names_.Remove(entry);
  entry->name = names_.Unique(ToUtf8(wantedName));
  names_.Add(entry);
}

void TSheet::LinkFrame(const RectPtr& root, const RectPtr& frame) {
  // Nothing is checked: the frame must not already belong to a set.
  frame->parent = root;
  root->aList.Append(frame);
}

void TSheet::ClearSelected() {
  for (const auto& entry : rectList) entry->selected = 0;
}

RectPtr TSheet::FindSelected() const {
  // Returns the first selected entry in list order, even when several are selected.
  for (const auto& entry : rectList) {
    if (entry->selected) return entry;
  }
  return nullptr;
}

RectPtr TSheet::FindName(const std::string& name) const { return names_.Find(name); }

int TSheet::FindIndex(const RectPtr& entry) const { return rectList.IndexForValue(entry); }

void TSheet::DrawAll(DrawSurface& surface) const {
  surface.SetBlend(BlendMode::Alpha);
  surface.SetColor(255, 255, 255);
  surface.SetAlpha(1.0f);
  // When several entries are selected, the last in list order is the one whose frames are tinted
  // below.
  RectPtr selected;
  for (const auto& entry : rectList) {
    entry->Draw(surface);
    if (entry->selected) selected = entry;
  }
  if (!selected) return;
  surface.SetBlend(BlendMode::Additive);
  for (const auto& entry : rectList) {
    if (entry->packed && entry->Parent() == selected) {
      // The additive grey brightens the frames of that entry where they are packed.
      surface.SetColor(80, 80, 80);
      surface.DrawRect(entry->x, entry->y, entry->CoveredW(), entry->CoveredH());
    }
  }
  surface.SetBlend(BlendMode::Alpha);
  surface.SetColor(200, 200, 255);
  // Several entries may be selected together; each is framed.
  for (const auto& entry : rectList) {
    if (entry->selected) entry->DrawSurround(surface, 4);
  }
}

RectPtr TSheet::EntryAt(int mx, int my) const {
  // Where packed entries overlap, the first in list order wins.
  for (const auto& entry : rectList) {
    if (entry->IsOver(mx, my)) return entry;
  }
  return nullptr;
}

RectPtr TSheet::MouseOver(DrawSurface& surface, int mx, int my) const {
  RectPtr entry = EntryAt(mx, my);
  // The hovered entry is outlined in white.
  if (entry) entry->DrawOver(surface, 0);
  return entry;
}

}  // namespace tessarin
