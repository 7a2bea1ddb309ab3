#pragma once

#include "files/descriptor_document.h"

namespace tessarin {

// libGDX's text atlas: one page for the texture, then one region per packed
// entry. The members of an animation set share the root's name, told apart by
// their index: 0 for the root, n for frame n; other entries have index -1.
// Entries that are not packed are left out.
TDescriptorDocument LibGdxDocument(const TDescriptorInput& input);

}  // namespace tessarin
