#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/descriptor_entries.h"
#include "files/text_check.h"
#include "layout/atlas_layout.h"
#include "pack/texture_size.h"
#include "sheet/sheet.h"

namespace tessarin {

// One page of the atlas as a descriptor names it.
struct TDescriptorPage {
  std::string textureName;     // the page texture's file name
  TTextureSize size;           // the page's size
  std::string descriptorName;  // the file name of the page's own descriptor, for formats that write one per page
};

// What a descriptor format is given to describe: the whole atlas, or for
// formats that write one file per page, the page `page`.
struct TDescriptorInput {
  const TSheet& sheet;
  const TAtlasLayout& layout;
  const TPageEntries& entries;          // the listed entries shared out to the pages
  std::string file;                     // the file the format writes
  int page = 0;                         // the page described by a format that writes one file per page
  std::vector<TDescriptorPage> pages;   // every page, in order
  const TTextCheck& check;              // every name and file name written passes through it
  bool premultiplied = false;           // the texture's colour is premultiplied by its alpha

  const TDescriptorPage& Page() const { return pages[static_cast<size_t>(page)]; }
  const TPageShare& Share() const { return entries.pages[static_cast<size_t>(page)]; }
  // Whether a per-page format lists the entry in this page's file: those
  // placed on it, and on the first page those placed nowhere.
  bool OnPage(const TRect& entry) const {
    const TPlacedFrame* placed = layout.Find(entry);
    return placed ? placed->page == page : page == 0;
  }
};

// One file of a descriptor and its bytes.
struct TDescriptorOutput {
  std::string file;
  std::string bytes;
  bool operator==(const TDescriptorOutput&) const = default;
};

// The files a format makes of a sheet, in the order they are written.
struct TDescriptorDocument {
  std::vector<TDescriptorOutput> outputs;
  int leftOut = 0;  // entries that are not packed, which the format leaves out
  std::optional<std::string> refusal;  // why nothing may be written; outputs are then empty
};

}  // namespace tessarin
