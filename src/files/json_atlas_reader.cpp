/*
 * Reads a "JSON hash" or "JSON array" atlas descriptor into a TAtlasDescriptor. The text is parsed
 * under a depth limit; meta.image becomes the one page, then the frames are read, then the
 * optional animations and related packs. Each problem throws AtlasError carrying the frame's name,
 * or an empty name when no frame is concerned.
 */
#include "files/json_atlas_reader.h"

#include <nlohmann/json.hpp>

#include "files/atlas_read_error.h"

namespace tessarin {
namespace {

using Json = nlohmann::json;

// Deeper than any atlas; the limit keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

Json Parse(const std::string& text) {
  const auto shallow = [](int depth, Json::parse_event_t, Json&) {
    // The callback sees every parse event with its depth; throwing stops the parse at the first
    // level past the limit.
    if (depth > kMaxDepth) throw AtlasError("", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return true;
  };
  try {
    return Json::parse(text, shallow);
  } catch (const Json::exception& error) {
    // nlohmann's texts start with their own code in brackets, which tells the user nothing.
    const std::string what = error.what();
    // The text after the first "] " is kept; a text without one is kept whole.
    const size_t code = what.find("] ");
    throw AtlasError("", code == std::string::npos ? what : what.substr(code + 2));
  }
}

const Json& Member(const Json& object, const char* key, const std::string& frame) {
  // A value that is not an object, such as an array, is reported just like a missing key.
  if (!object.is_object() || !object.contains(key)) throw AtlasError(frame, std::string("no \"") + key + "\"");
  return object[key];
}

int Integer(const Json& object, const char* key, const std::string& frame) {
  const Json& value = Member(object, key, frame);
  // The value must fit in 32 bits, so 3000000000 is refused.
  if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX) {
    return static_cast<int>(value.get<int64_t>());
  }
  // Some packers write whole numbers as 12.0.
  if (value.is_number_float() && value.get<double>() == static_cast<double>(static_cast<int>(value.get<double>()))) {
    return static_cast<int>(value.get<double>());
  }
  throw AtlasError(frame, std::string("\"") + key + "\" is not a whole number: " + value.dump());
}

std::string Text(const Json& value, const std::string& frame, const char* what) {
  if (!value.is_string()) throw AtlasError(frame, std::string(what) + " is not a text: " + value.dump());
  return value.get<std::string>();
}

TAtlasFrame Frame(const std::string& name, const Json& fields) {
  TAtlasFrame frame;
  frame.name = name;
  // Member fails first if fields is not an object, so the later contains and [] calls read an
  // object.
  const Json& rect = Member(fields, "frame", name);
  frame.x = Integer(rect, "x", name);
  frame.y = Integer(rect, "y", name);
  frame.w = Integer(rect, "w", name);
  frame.h = Integer(rect, "h", name);
  // A turned frame keeps its upright size and lies turned clockwise, as PixiJS and Phaser read it.
  if (fields.contains("rotated") && fields["rotated"] == true) frame.turn = TTurn::Clockwise;
  // Without "sourceSize" the whole picture is the frame's own size, that is, untrimmed.
  frame.sourceW = frame.w;
  frame.sourceH = frame.h;
  if (fields.contains("spriteSourceSize")) {
    frame.offsetX = Integer(fields["spriteSourceSize"], "x", name);
    frame.offsetY = Integer(fields["spriteSourceSize"], "y", name);
  }
  if (fields.contains("sourceSize")) {
    frame.sourceW = Integer(fields["sourceSize"], "w", name);
    frame.sourceH = Integer(fields["sourceSize"], "h", name);
  }
  // It runs after every field is read, since it checks the assembled frame.
  CheckFrameValues(frame);
  return frame;
}

void AddFrames(const Json& frames, TAtlasDescriptor& atlas) {
  // The count is checked before any frame is read; size() counts an object's members or an array's
  // items.
  if (frames.size() > kMaxAtlasFrames) throw AtlasError("", "more than " + std::to_string(kMaxAtlasFrames) + " frames");
  if (frames.is_object()) {
    for (const auto& [name, fields] : frames.items()) atlas.frames.push_back(Frame(name, fields));
  } else if (frames.is_array()) {
    for (const Json& fields : frames) {
      // Array entries must carry "filename" as text; hash entries take their key as the name.
      atlas.frames.push_back(Frame(Text(Member(fields, "filename", ""), "", "a frame's \"filename\""), fields));
    }
  } else {
    throw AtlasError("", "\"frames\" is neither a hash nor an array");
  }
}

void AddAnimations(const Json& json, TAtlasDescriptor& atlas) {
  // Animations are optional; member names are kept as text and not matched against frames here.
  if (!json.contains("animations")) return;
  const Json& animations = json["animations"];
  if (!animations.is_object()) throw AtlasError("", "\"animations\" is not a hash");
  for (const auto& [name, members] : animations.items()) {
    if (!members.is_array()) throw AtlasError("", "animation \"" + name + "\" is not a list of frame names");
    TAtlasSet set{name, {}};
    for (const Json& member : members) set.members.push_back(Text(member, "", "a member of an animation"));
    atlas.sets.push_back(std::move(set));
  }
}

void AddRelated(const Json& meta, TAtlasDescriptor& atlas) {
  if (!meta.contains("related_multi_packs")) return;
  const Json& packs = meta["related_multi_packs"];
  if (!packs.is_array()) throw AtlasError("", "meta.related_multi_packs is not a list");
  for (const Json& pack : packs) atlas.related.push_back(Text(pack, "", "a related pack"));
}

}  // namespace

TAtlasDescriptor ReadJsonAtlasDescriptor(const std::string& text) {
  const Json json = Parse(text);
  TAtlasDescriptor atlas;
  // meta.image is required and is the only page added; other pages are named only through related
  // packs.
  atlas.pages.push_back(Text(Member(Member(json, "meta", ""), "image", ""), "", "meta.image"));
  AddFrames(Member(json, "frames", ""), atlas);
  AddAnimations(json, atlas);
  // Member has already found "meta", so the const [] reads an existing member.
  AddRelated(json["meta"], atlas);
  return atlas;
}

}  // namespace tessarin
