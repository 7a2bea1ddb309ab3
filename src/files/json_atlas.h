#pragma once

#include "files/descriptor_document.h"

namespace tessarin {

// The "JSON hash" atlas: "frames" keyed by entry name, "animations" naming each
// set's packed members from the root on, and "meta" with the texture's name and
// size. Entries that are not packed are left out.
TDescriptorDocument JsonHashDocument(const TDescriptorInput& input);

// The same with "frames" as an array of objects that carry their "filename".
TDescriptorDocument JsonArrayDocument(const TDescriptorInput& input);

}  // namespace tessarin
