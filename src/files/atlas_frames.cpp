/*
 * Validates atlas descriptor values. AtlasNumber parses one whole integer field, and
 * CheckFrameValues tests a frame's sizes, place and offset on their own. Both throw the descriptor
 * error naming the frame.
 */
#include "files/atlas_frames.h"

#include <charconv>

#include "files/atlas_read_error.h"
#include "platform/image_io.h"

namespace tessarin {

int AtlasNumber(const std::string& text, const std::string& frame, const std::string& field) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars reads base 10 with an optional '-' but no '+' or spaces. It reports a value beyond
  // int as an error, so "99999999999" is refused rather than wrapped.
  if (text.empty() || error != std::errc() || stop != end) {
    throw AtlasError(frame, field + " is not a whole number: \"" + text + "\"");
  }
  return value;
}

namespace {

void CheckSize(int w, int h, const TAtlasFrame& frame, const char* what) {
  if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) {
    throw AtlasError(frame.name, std::string(what) + " " + std::to_string(w) + " x " + std::to_string(h) +
                                     " is not 1 to " + std::to_string(kMaxImageSide) + " pixels a side");
  }
}

}  // namespace

void CheckFrameValues(const TAtlasFrame& frame) {
  CheckSize(frame.w, frame.h, frame, "size");
  CheckSize(frame.sourceW, frame.sourceH, frame, "source size");
  if (frame.x < 0 || frame.y < 0) {
    throw AtlasError(frame.name, "negative place " + std::to_string(frame.x) + ", " + std::to_string(frame.y));
  }
  // The offset must leave room for the placed picture. With a source 10 wide and w of 8, offsetX
  // may be 0, 1 or 2. The sizes are checked first, so this subtraction stays within range.
  if (frame.offsetX < 0 || frame.offsetY < 0 || frame.offsetX > frame.sourceW - frame.w ||
      frame.offsetY > frame.sourceH - frame.h) {
    throw AtlasError(frame.name, "its picture at offset " + std::to_string(frame.offsetX) + ", " +
                                     std::to_string(frame.offsetY) + " does not lie inside its source size " +
                                     std::to_string(frame.sourceW) + " x " + std::to_string(frame.sourceH));
  }
}

}  // namespace tessarin
