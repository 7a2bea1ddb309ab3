#pragma once

#include "files/descriptor_document.h"

namespace tessarin {

// The Sparrow and Starling XML atlas: a TextureAtlas naming the texture, with
// one SubTexture per packed entry. Entries that are not packed are left out.
TDescriptorDocument SparrowDocument(const TDescriptorInput& input);

}  // namespace tessarin
