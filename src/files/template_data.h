#pragma once

#include <string>

#include "files/descriptor_document.h"
#include "files/template_value.h"

namespace tessarin {

// The data a descriptor template is rendered with for the input's page (the
// fields are listed in docs/templates.md): the free peer's "rects", "config"
// and "appInfo" describing that page, so that its templates render unchanged,
// and Tessarin's "pages" (each with its own "rects") and "sets". Every name
// and file name passes the input's check.
TTemplateValue TemplateData(const TDescriptorInput& input);

// The name as a CSS class name: ASCII letters, digits, "-", "_" and every
// character beyond ASCII kept, any other character made "_", and "_" put in
// front of a name that would begin with a digit or "-", or be empty.
std::string CssClassName(const std::string& name);

}  // namespace tessarin
