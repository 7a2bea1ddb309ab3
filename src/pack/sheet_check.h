#pragma once

#include <string>
#include <vector>

#include "sheet/sheet.h"

namespace tessarin {

// The texture a sheet was last packed into.
struct PackedTexture {
  int width = 0;
  int height = 0;
  int spacing = 0;
};

// Where each entry of a sheet stood, to compare with the sheet after a command.
struct EntryPlace {
  RectPtr entry;
  int x = 0;
  int y = 0;
};
std::vector<EntryPlace> EntryPlaces(const TSheet& sheet);

// What is wrong with the sheet, one text per fault; empty when it is sound.
// Sound: names are unique; every frame's root lists it exactly once and every
// listed frame names that root; no frame has frames; every packed entry lies
// inside the texture, and no two packed entries overlap when the spacing is 0
// or more. Meant for tests and checks, not for every command: it costs a sort.
std::vector<std::string> SheetFaults(const TSheet& sheet, const PackedTexture& texture);

// The entries that a pack left unpacked but moved: an entry unpacked now must
// stand where it stood before. Entries removed since are left out.
std::vector<std::string> MovedUnpackedFaults(const std::vector<EntryPlace>& before);

}  // namespace tessarin
