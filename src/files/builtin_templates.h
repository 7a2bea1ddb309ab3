#pragma once

#include <string>

namespace tessarin {

// The text of the template file of templates/ by its file name ("phaser3.json.mst"),
// compiled in so that the built-in formats need no files at run time; empty
// for a name that is none of them.
const std::string& BuiltinTemplate(const std::string& fileName);

}  // namespace tessarin
