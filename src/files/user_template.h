#pragma once

#include <string>

namespace tessarin {

// A descriptor written from a user's Mustache template (one file per page).
struct TUserTemplate {
  std::string text;       // the template, which parses (TemplateSyntaxError); unused with data
  std::string extension;  // of the files written, without the dot
  bool data = false;      // write the data the template would be given, as JSON, instead
};

}  // namespace tessarin
