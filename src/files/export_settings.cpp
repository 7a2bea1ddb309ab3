/*
 * Turns export settings into "key=value" text and back, and moves the paths they keep from one
 * project folder to another. A single table built once pairs each key with a writer, a parser and
 * the text of its allowed values. SettingsText walks that table and writes only the values whose
 * text differs from the defaults' text, then adds the repeated folder and exclude lines.
 * ParseSettingsText starts from defaults and hands each line's value to the field whose key
 * matches, stopping at the first value refused. The path helpers make a path relative to a project
 * file's folder or join it back, and SettingsMovedTo chains the two.
 */
#include "files/export_settings.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "files/descriptor.h"
#include "layout/atlas_option_names.h"

namespace tessarin {
namespace {

std::string FlagText(bool value) { return value ? "1" : "0"; }

std::string ScaleText(double scale) {
  std::ostringstream text;
  // Seventeen significant digits let any double read back as the same value: 0.1 is written as
  // 0.10000000000000001 rather than 0.1.
  text.precision(17);
  text << scale;
  return text.str();
}

std::string SizeText(const TAtlasOptions& atlas) {
  // With autoSize on, the stored size is not written at all; otherwise it is width then height,
  // e.g. 512x256.
  return atlas.autoSize ? "auto" : std::to_string(atlas.size.width) + "x" + std::to_string(atlas.size.height);
}

bool ParseInt(std::string_view text, int low, int high, int& value) {
  int parsed = 0;
  // from_chars takes no leading space or '+', and the end check refuses trailing text, so "12px"
  // fails; a number too big for int fails with result_out_of_range. On any failure value is left
  // as it was.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

bool ParseFlag(std::string_view text, bool& value) {
  if (text != "0" && text != "1") return false;
  value = text == "1";
  return true;
}

bool ParseSize(std::string_view text, TAtlasOptions& atlas) {
  // "auto" turns autoSize on and keeps the stored size; any other text turns it off and must be W
  // x H split at the first 'x', so "1024x512" passes and "x512" fails on its empty width.
  atlas.autoSize = text == "auto";
  if (atlas.autoSize) return true;
  const size_t x = text.find('x');
  return x != std::string_view::npos && ParseInt(text.substr(0, x), 1, kMaxImageSide, atlas.size.width) &&
         ParseInt(text.substr(x + 1), 1, kMaxImageSide, atlas.size.height);
}

bool ParseScale(const std::string& text, double& scale) {
  std::istringstream in(text);
  double parsed = 0;
  // The eof check requires the whole text to be read, so "1.5 " with a trailing space fails; the
  // range is written as a negated conjunction, so a value that compares false both ways fails too.
  // "0" fails and "4" passes.
  if (!(in >> parsed) || !in.eof() || !(parsed > 0 && parsed <= 4)) return false;
  scale = parsed;
  return true;
}

std::string NamingText(EntryNaming naming) { return naming == EntryNaming::Relative ? "relative" : "file"; }

bool ParseNaming(std::string_view text, EntryNaming& naming) {
  if (text != "file" && text != "relative") return false;
  naming = text == "relative" ? EntryNaming::Relative : EntryNaming::File;
  return true;
}

// One setting: its key, its text in a settings record, how that text is read
// back, and what values it takes, for the message that refuses another.
struct TSettingField {
  const char* key;
  std::function<std::string(const TExportSettings&)> text;
  std::function<bool(const std::string&, TExportSettings&)> parse;
  // Empty for output, whose parser takes any text.
  std::string allowed;
};

bool ParseFormat(const std::string& text, std::string& format) {
  // Empty and "none" are both taken besides the registered descriptor keys, and stored as given,
  // so the two stay distinct values.
  if (!text.empty() && text != "none" && !IsDescriptorFormat(text)) return false;
  format = text;
  return true;
}

std::string FormatKeysText() {
  std::string keys;
  // Each registered key followed by ", ", so the list always ends in "none".
  for (const auto& format : DescriptorFormats()) keys += format.key + ", ";
  return keys + "none";
}

// A setting one of whose words names its value.
template <typename Value>
TSettingField NamedField(const char* key, const TNamedValues<Value>& names, Value TAtlasOptions::*field) {
  // The member pointer lets this one template serve each named option of TAtlasOptions;
  // s.atlas.*field picks the option to name or set.
  return {key, [&names, field](const TExportSettings& s) { return NameOf(names, s.atlas.*field); },
          [&names, field](const std::string& t, TExportSettings& s) { return ParseName(names, t, s.atlas.*field); },
          NamesText(names)};
}

std::string RangeText(int low, int high) { return std::to_string(low) + " to " + std::to_string(high); }

// The function-local static is built once on first use; the table's order is the order in which
// SettingsText writes keys.
const std::vector<TSettingField>& Fields() {
  using S = TExportSettings;
  static const std::string flag = "0 or 1";
  // Border allows only half of kMaxImageSide. An absent quality writes empty text, which matches
  // the default, so it is not written; its parser emplaces a value before parsing into it.
  static const std::vector<TSettingField> fields = {
      {"size", [](const S& s) { return SizeText(s.atlas); }, [](const std::string& t, S& s) { return ParseSize(t, s.atlas); },
       "auto or WxH, each side " + RangeText(1, kMaxImageSide)},
      {"max-size", [](const S& s) { return std::to_string(s.atlas.maxSize); },
       [](const std::string& t, S& s) { return ParseInt(t, 1, kMaxImageSide, s.atlas.maxSize); },
       RangeText(1, kMaxImageSide)},
      {"spacing", [](const S& s) { return std::to_string(s.atlas.spacing); },
       [](const std::string& t, S& s) { return ParseInt(t, 0, kMaxImageSide, s.atlas.spacing); },
       RangeText(0, kMaxImageSide)},
      {"format", [](const S& s) { return s.format; }, [](const std::string& t, S& s) { return ParseFormat(t, s.format); },
       FormatKeysText()},
      {"output", [](const S& s) { return s.output; }, [](const std::string& t, S& s) { s.output = t; return true; }, ""},
      {"trim", [](const S& s) { return FlagText(s.atlas.trim); },
       [](const std::string& t, S& s) { return ParseFlag(t, s.atlas.trim); }, flag},
      {"alias", [](const S& s) { return FlagText(s.atlas.alias); },
       [](const std::string& t, S& s) { return ParseFlag(t, s.atlas.alias); }, flag},
      {"extrude", [](const S& s) { return std::to_string(s.atlas.extrude); },
       [](const std::string& t, S& s) { return ParseInt(t, 0, 64, s.atlas.extrude); }, RangeText(0, 64)},
      {"border", [](const S& s) { return std::to_string(s.atlas.border); },
       [](const std::string& t, S& s) { return ParseInt(t, 0, kMaxImageSide / 2, s.atlas.border); },
       RangeText(0, kMaxImageSide / 2)},
      {"multipack", [](const S& s) { return FlagText(s.atlas.multipack); },
       [](const std::string& t, S& s) { return ParseFlag(t, s.atlas.multipack); }, flag},
      {"scale", [](const S& s) { return ScaleText(s.atlas.scale); },
       [](const std::string& t, S& s) { return ParseScale(t, s.atlas.scale); }, "above 0 and at most 4"},
      NamedField("packer", PackerNames(), &TAtlasOptions::packer),
      NamedField("heuristic", HeuristicNames(), &TAtlasOptions::heuristic),
      NamedField("size-rule", SizeRuleNames(), &TAtlasOptions::sizeRule),
      {"rotate", [](const S& s) { return FlagText(s.atlas.rotate); },
       [](const std::string& t, S& s) { return ParseFlag(t, s.atlas.rotate); }, flag},
      NamedField("trim-mode", TrimModeNames(), &TAtlasOptions::trimMode),
      {"alpha-threshold", [](const S& s) { return std::to_string(s.atlas.alphaThreshold); },
       [](const std::string& t, S& s) { return ParseInt(t, 0, 254, s.atlas.alphaThreshold); }, RangeText(0, 254)},
      {"trim-margin", [](const S& s) { return std::to_string(s.atlas.trimMargin); },
       [](const std::string& t, S& s) { return ParseInt(t, 0, kMaxImageSide, s.atlas.trimMargin); },
       RangeText(0, kMaxImageSide)},
      {"premultiply", [](const S& s) { return FlagText(s.premultiply); },
       [](const std::string& t, S& s) { return ParseFlag(t, s.premultiply); }, flag},
      {"quality", [](const S& s) { return s.quality ? std::to_string(*s.quality) : std::string(); },
       [](const std::string& t, S& s) { return ParseInt(t, 0, 100, s.quality.emplace()); }, RangeText(0, 100)},
      {"recursive", [](const S& s) { return FlagText(s.scan.recursive); },
       [](const std::string& t, S& s) { return ParseFlag(t, s.scan.recursive); }, flag},
      {"names", [](const S& s) { return NamingText(s.scan.naming); },
       [](const std::string& t, S& s) { return ParseNaming(t, s.scan.naming); }, "file or relative"},
  };
  return fields;
}

namespace fs = std::filesystem;

}  // namespace

std::string OutputForProject(const std::string& output, const std::string& projectFile) {
  // fs::absolute resolves against the working folder and lexically_normal drops "." and "..";
  // generic_string uses '/' on every platform.
  const fs::path absolute = fs::absolute(output).lexically_normal();
  if (projectFile.empty()) return absolute.generic_string();
  // Output "/a/b/out.png" with project "/a/p.proj" gives "b/out.png"; paths with different roots
  // give an empty result from lexically_relative.
  return absolute.lexically_relative(fs::absolute(projectFile).lexically_normal().parent_path()).generic_string();
}

std::string OutputOfProject(const std::string& kept, const std::string& projectFile) {
  const fs::path output(kept);
  // Kept "b/out.png" with project "/a/p.proj" gives "/a/b/out.png"; with an empty projectFile the
  // parent is empty and the kept path comes back only normalized.
  if (output.is_absolute()) return kept;
  return (fs::path(projectFile).parent_path() / output).lexically_normal().string();
}

std::string FileForProject(const std::string& file, const std::string& projectFile) {
  // A relative file is first resolved against the working folder, then made relative to the
  // project's folder.
  if (file.empty() || projectFile.empty() || fs::path(file).is_absolute()) return file;
  return OutputForProject(file, projectFile);
}

TExportSettings SettingsMovedTo(TExportSettings settings, const std::string& fromProject,
                                const std::string& toProject) {
  // From "/a/p.proj" to "/a/sub/q.proj", "b/out.png" becomes "/a/b/out.png" and then
  // "../b/out.png".
  const auto moved = [&](const std::string& path) {
    return OutputForProject(OutputOfProject(path, fromProject), toProject);
  };
  // An empty output means "not chosen", so it is kept empty rather than resolved into a path.
  if (!settings.output.empty()) settings.output = moved(settings.output);
  for (auto& folder : settings.folders) folder = moved(folder);
  for (auto& picture : settings.excluded) picture = moved(picture);
  return settings;
}

std::string SettingsText(const TExportSettings& settings) {
  // A static default object is built once; each field's default text is compared with the current
  // one.
  static const TExportSettings defaults;
  std::string text;
  for (const auto& field : Fields()) {
    const std::string value = field.text(settings);
    if (value != field.text(defaults)) text += std::string(field.key) + "=" + value + "\n";
  }
  // Readers before exclusions skip the "exclude" key, so their files stay readable both ways.
  for (const auto& [key, paths] : {std::pair{"folder", &settings.folders}, std::pair{"exclude", &settings.excluded}}) {
    for (const auto& path : *paths) {
      // A line break would split the record into two lines on reading, and an empty value would be
      // skipped by the reader, so both are left out. Folder lines come before exclude lines.
      if (!path.empty() && path.find('\n') == std::string::npos) text += std::string(key) + "=" + path + "\n";
    }
  }
  return text;
}

std::optional<TExportSettings> ParseSettingsText(const std::string& text, std::string& error) {
  // Keys that do not appear keep their default values.
  TExportSettings settings;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    // Lines with no '=' are skipped, like unknown keys.
    if (equals == std::string::npos) continue;
    // The key runs to the first '=', so a value may itself hold '='.
    const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    // The keys that repeat: a line per folder and per excluded picture.
    if (key == "folder" && !value.empty()) settings.folders.push_back(value);
    // A folder or exclude line with an empty value adds nothing.
    if (key == "exclude" && !value.empty()) settings.excluded.push_back(value);
    for (const auto& field : Fields()) {
      // A key that matches no field is passed over; a known key that repeats is parsed again, so
      // its last value wins.
      if (key != field.key || field.parse(value, settings)) continue;
      error = "the export setting " + key + "=" + value + " is not one of its values (" + field.allowed + ")";
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace tessarin
