#pragma once

namespace tessarin {

// The texture the sheet is packed into: its size and the gap kept between entries.
struct TTextureSettings {
  int width = 256;
  int height = 256;
  int spacing = 0;

  bool operator==(const TTextureSettings&) const = default;
};

}  // namespace tessarin
