#pragma once

#include <optional>
#include <string>

#include "files/template_value.h"

namespace tessarin {

// Why the Mustache template does not parse, naming the line ("line 3: the
// section "rects" opened here is never closed"); nothing when it parses.
std::optional<std::string> TemplateSyntaxError(const std::string& text);

// The template rendered with the data, as mustache.js renders it: {{name}}
// HTML-escaped as mustache.js escapes, {{{name}}} and {{&name}} as they are.
// The template must parse (TemplateSyntaxError).
std::string RenderTemplate(const std::string& text, const TTemplateValue& data);

}  // namespace tessarin
