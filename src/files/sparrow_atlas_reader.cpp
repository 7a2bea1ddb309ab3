/*
 * Reads a Sparrow or Starling XML atlas into a TAtlasDescriptor: one page from the TextureAtlas
 * imagePath and one frame per SubTexture, in document order. Attributes every frame needs throw an
 * AtlasError naming the frame when missing. The trim attributes are optional and default to values
 * that make the whole picture equal the placed one.
 */
#include "files/sparrow_atlas_reader.h"

#include <utility>

#include <pugixml.hpp>

#include "files/atlas_read_error.h"

namespace tessarin {
namespace {

// A missing attribute gives "no " and the key, for example "no width". A present one is parsed by
// AtlasNumber.
int Attribute(const pugi::xml_node& node, const char* key, const std::string& frame) {
  const pugi::xml_attribute attribute = node.attribute(key);
  if (!attribute) throw AtlasError(frame, std::string("no ") + key);
  return AtlasNumber(attribute.value(), frame, key);
}

int AttributeOr(const pugi::xml_node& node, const char* key, const std::string& frame, int otherwise) {
  return node.attribute(key) ? Attribute(node, key, frame) : otherwise;
}

TAtlasFrame Frame(const pugi::xml_node& sub) {
  // An absent name reads as an empty string.
  const std::string name = sub.attribute("name").value();
  TAtlasFrame frame;
  frame.name = name;
  frame.x = Attribute(sub, "x", name);
  frame.y = Attribute(sub, "y", name);
  frame.w = Attribute(sub, "width", name);
  frame.h = Attribute(sub, "height", name);
  // The file gives the area's size on the texture. Swapping yields the upright picture's size:
  // width 20 and height 10 rotated give w 10 and h 20.
  if (sub.attribute("rotated").as_bool()) {
    frame.turn = TTurn::Clockwise;
    std::swap(frame.w, frame.h);
  }
  // frameX and frameY place the whole's corner relative to the placed part.
  frame.offsetX = -AttributeOr(sub, "frameX", name, 0);
  frame.offsetY = -AttributeOr(sub, "frameY", name, 0);
  // The defaults are read after the swap, so an untrimmed rotated frame's whole is its upright
  // size.
  frame.sourceW = AttributeOr(sub, "frameWidth", name, frame.w);
  frame.sourceH = AttributeOr(sub, "frameHeight", name, frame.h);
  CheckFrameValues(frame);
  return frame;
}

}  // namespace

TAtlasDescriptor ReadSparrowDescriptor(const std::string& text) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    throw AtlasError("", std::string("not well-formed XML at byte ") + std::to_string(parsed.offset) + ": " +
                             parsed.description());
  }
  const pugi::xml_node root = document.child("TextureAtlas");
  if (!root) throw AtlasError("", "no TextureAtlas element");
  if (!root.attribute("imagePath")) throw AtlasError("", "the TextureAtlas names no imagePath");
  TAtlasDescriptor atlas;
  atlas.pages.push_back(root.attribute("imagePath").value());
  for (const pugi::xml_node sub : root.children("SubTexture")) {
    // Checked before the push, so exactly kMaxAtlasFrames frames are accepted.
    if (atlas.frames.size() == kMaxAtlasFrames) {
      throw AtlasError("", "more than " + std::to_string(kMaxAtlasFrames) + " frames");
    }
    atlas.frames.push_back(Frame(sub));
  }
  return atlas;
}

}  // namespace tessarin
