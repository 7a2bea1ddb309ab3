// Colours of the drawn icons. Every icon draws from this one small palette so
// the toolbar icons and the application icon read as a family.
#pragma once

#include <cstdint>

namespace icons {

struct Colour {
  float r = 0, g = 0, b = 0;
};

constexpr Colour Hex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
          static_cast<float>(rgb & 0xFF)};
}

// A filled shape's colour and the darker colour of its outline.
struct Tone {
  Colour fill;
  Colour edge;
};

namespace palette {
constexpr Tone kBlue{Hex(0x4A90D9), Hex(0x2A5C9A)};
constexpr Tone kGreen{Hex(0x4CAF50), Hex(0x2B7A30)};
constexpr Tone kRed{Hex(0xE5483D), Hex(0xA02820)};
constexpr Tone kOrange{Hex(0xF59A23), Hex(0xAE620A)};
constexpr Tone kFolder{Hex(0xF5C451), Hex(0xB07D22)};
constexpr Tone kFolderBack{Hex(0xE3AD3A), Hex(0xB07D22)};
constexpr Tone kPaper{Hex(0xFFFFFF), Hex(0x667585)};
constexpr Tone kFold{Hex(0xDDE3E9), Hex(0x667585)};
constexpr Tone kSteel{Hex(0xAAB4BE), Hex(0x535E6A)};
constexpr Tone kFilm{Hex(0x546672), Hex(0x34414A)};
constexpr Tone kSky{Hex(0xA9DAF7), Hex(0x667585)};
constexpr Tone kTwoTone{Hex(0xFFFFFF), Hex(0x4A4A4A)};
constexpr Colour kHill = Hex(0x5DB85F);
constexpr Colour kSun = Hex(0xFFC93C);
constexpr Colour kTextLine = Hex(0xB5C0CB);
constexpr Colour kShutter = Hex(0xD5DDE4);
constexpr Colour kGlobeLine = Hex(0xB9DBF5);
constexpr Colour kBlack = Hex(0x1E1E1E);
constexpr Colour kWhite = Hex(0xFFFFFF);
}  // namespace palette

}  // namespace icons
