/*
 * Defines the three template options on a CLI11 app and, after parsing, turns their values into a
 * TUserTemplate. --template-data yields a template without text that is flagged as asking for the
 * template data itself. --template reads the file, works out the extension from --template-ext or
 * the file name, and checks the syntax. Each failure is thrown as CLI::ValidationError, so it is
 * reported like a bad option.
 */
#include "cli/template_options.h"

#include <fstream>
#include <sstream>

#include "files/mustache_template.h"
#include "platform/paths.h"

namespace tessarin {
namespace {

// Letters, digits, ".", "_" and "-" are allowed, with no dot at either end: "json" and "tar.gz"
// pass, while "", ".json" and "json." fail.
bool IsExtension(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
  }
  return text.front() != '.' && text.back() != '.';
}

// EXT of a template file named X.EXT.mst; empty for any other name.
std::string ExtensionOfName(const std::string& file) {
  const std::string name = FileName(file);
  // "sprites.lua.mst" gives stem "sprites.lua" and extension "lua"; "lua.mst" has no dot in its
  // stem and ".lua.mst" has one at 0, so both give "".
  if (!name.ends_with(".mst")) return "";
  const std::string stem = name.substr(0, name.size() - 4);
  const auto dot = stem.rfind('.');
  return dot == std::string::npos || dot == 0 ? "" : stem.substr(dot + 1);
}

std::string TemplateText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // A file that opens but is empty fails here too, because inserting a stream buffer that yields
  // no characters sets failbit.
  if (!in || !(text << in.rdbuf())) throw CLI::ValidationError("--template", "cannot read " + file);
  return text.str();
}

}  // namespace

void DefineTemplateOptions(CLI::App& app, TemplateOptionValues& values) {
  CLI::Option* file = app.add_option("--template", values.file,
                                     "Write the descriptor from a Mustache template FILE (docs/templates.md), to "
                                     "NAME.EXT beside the texture")
                          ->excludes("--format");
  CLI::Option* data = app.add_flag("--template-data", values.data,
                                   "Write the data a template is given, as JSON (NAME.json), instead of a descriptor")
                          ->excludes("--format")
                          ->excludes(file);
  // The validator returns an empty string to accept a value and a message to reject it, as CLI11
  // expects.
  app.add_option("--template-ext", values.extension,
                 "Extension of the file a template writes (default: EXT of a FILE named X.EXT.mst)")
      ->check(CLI::Validator(
          [](const std::string& text) { return IsExtension(text) ? std::string() : "not a file extension: " + text; },
          "EXT"));
  (void)data;
}

std::optional<TUserTemplate> ReadUserTemplate(const TemplateOptionValues& values) {
  // --template-data is checked first and needs no file; its extension defaults to "json".
  if (values.data) return TUserTemplate{"", values.extension.empty() ? "json" : values.extension, true};
  if (values.file.empty()) return std::nullopt;
  // An explicit --template-ext takes precedence over the extension taken from the file name.
  const std::string extension = values.extension.empty() ? ExtensionOfName(values.file) : values.extension;
  if (extension.empty()) {
    throw CLI::ValidationError("--template", "give --template-ext EXT: " + values.file +
                                                 " is not named X.EXT.mst, so it does not say what files it writes");
  }
  std::string text = TemplateText(values.file);
  if (const auto error = TemplateSyntaxError(text)) {
    throw CLI::ValidationError("--template", values.file + " does not parse: " + *error);
  }
  // The text is moved into the template, whose last field is false because it writes a descriptor
  // and not the raw data.
  return TUserTemplate{std::move(text), extension, false};
}

}  // namespace tessarin
