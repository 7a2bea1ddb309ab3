#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/turned_pixmap.h"

namespace tessarin {

// One frame of an atlas as its descriptor tells it, whatever the format.
struct TAtlasFrame {
  std::string name;  // as the atlas names it (UTF-8)
  int page = 0;      // index into the descriptor's pages
  int x = 0, y = 0;  // the top-left corner of its area on the page
  int w = 0, h = 0;  // the placed (possibly trimmed) picture's size as it stands upright
  std::optional<TTurn> turn;  // which way it lies turned on the page; nothing: upright
  int offsetX = 0, offsetY = 0;  // where the placed picture starts inside the whole, from the top-left
  int sourceW = 0, sourceH = 0;  // the whole picture's size
  int CoveredW() const { return turn ? h : w; }
  int CoveredH() const { return turn ? w : h; }
};

// An animation of the atlas: its frames' names in order.
struct TAtlasSet {
  std::string name;
  std::vector<std::string> members;
};

// What a descriptor says: the page textures (as named, relative to the
// descriptor's folder), the frames and the animations.
struct TAtlasDescriptor {
  std::vector<std::string> pages;
  std::vector<TAtlasFrame> frames;
  std::vector<TAtlasSet> sets;
  std::vector<std::string> related;  // descriptors of further pages this one brings along (JSON multi-packs)
};

// The largest descriptor file read, and the most frames one may list: far
// beyond any real atlas, small enough that a hostile file cannot exhaust memory.
inline constexpr size_t kMaxDescriptorBytes = 256u << 20;
inline constexpr size_t kMaxAtlasFrames = 1u << 20;

}  // namespace tessarin

namespace tessarin {

// The integer a descriptor's text field holds, all of it; throws the
// descriptor error naming the frame when it holds anything else.
int AtlasNumber(const std::string& text, const std::string& frame, const std::string& field);

// Checks the frame's values on their own: sizes of at least one pixel and at
// most the largest picture, no negative place, the placed picture inside its
// whole. Throws the descriptor error naming the frame.
void CheckFrameValues(const TAtlasFrame& frame);

}  // namespace tessarin
