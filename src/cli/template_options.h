#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "files/user_template.h"

namespace tessarin {

// --template, --template-ext and --template-data as given.
struct TemplateOptionValues {
  std::string file;
  std::string extension;
  bool data = false;
};

void DefineTemplateOptions(CLI::App& app, TemplateOptionValues& values);

// The template the options ask for, read and checked: nothing without
// --template or --template-data; a CLI::ValidationError naming the file (and
// the line of a template that does not parse) when it cannot be used.
std::optional<TUserTemplate> ReadUserTemplate(const TemplateOptionValues& values);

}  // namespace tessarin
