/*
 * Builds descriptor documents from Mustache templates, built in or given by the user, rendered
 * over the TemplateData of the input. Each successful document is one file at input.file and
 * carries the input's count of entries left out. The CSS format first refuses names whose class
 * names collide. TemplateDataDocument writes the template data itself as JSON instead of rendering
 * it.
 */
#include "files/template_atlas.h"

#include <map>

#include "files/builtin_templates.h"
#include "files/mustache_template.h"
#include "files/name_rules.h"
#include "files/template_data.h"

namespace tessarin {
namespace {

TDescriptorDocument Rendered(const TDescriptorInput& input, const std::string& text) {
  return {{{input.file, RenderTemplate(text, TemplateData(input))}}, input.entries.leftOut, {}};
}

// Two different names that give one class would make one rule hide the other.
std::optional<std::string> ClassCollision(const TDescriptorInput& input) {
  // Maps each class name to the first entry name that gave it.
  std::map<std::string, std::string> names;
  for (const auto& share : input.entries.pages) {
    for (const auto& listed : share.placed) {
      const std::string& name = listed.entry->name;
      const auto [at, added] = names.emplace(CssClassName(name), name);
      // Only a different name giving the same class is refused; one name met twice is not.
      if (!added && at->second != name) {
        return "The css format would give " + ShownText(at->second) + " and " + ShownText(name) +
               " the one class name " + at->first + "; rename one of them. Nothing was written.";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

TDescriptorDocument Phaser3Document(const TDescriptorInput& input) {
  return Rendered(input, BuiltinTemplate("phaser3.json.mst"));
}

TDescriptorDocument CssDocument(const TDescriptorInput& input) {
  // A refusal gives no files, a left-out count of 0 and the message.
  if (auto collision = ClassCollision(input)) return {{}, 0, collision};
  return Rendered(input, BuiltinTemplate("css.css.mst"));
}

TDescriptorDocument CocosPlistDocument(const TDescriptorInput& input) {
  return Rendered(input, BuiltinTemplate("cocos2d-plist.plist.mst"));
}

TDescriptorDocument UserTemplateDocument(const TDescriptorInput& input, const std::string& text) {
  return Rendered(input, text);
}

TDescriptorDocument TemplateDataDocument(const TDescriptorInput& input) {
  return {{{input.file, TemplateJson(TemplateData(input))}}, input.entries.leftOut, {}};
}

}  // namespace tessarin
