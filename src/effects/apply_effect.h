#pragma once

#include "effects/filter.h"
#include "sheet/sheet.h"

namespace tessarin {

// Runs the effect over an entry: over each frame with a picture first, in frame
// order, when it is an animation root, then over the entry itself when it has a
// picture. Each picture processed is pushed on its entry's undo stack and the
// entry takes the new picture's size. A picture the effect refuses is left alone,
// with the effect's notice. A missing entry or a spacer gets the notice
// "No rect select." and false; otherwise true. Re-packing is the caller's.
bool ApplyEffectTo(TSheet& sheet, const RectPtr& entry, TFilter& effect);

// ApplyEffectTo on the selected entry of the sheet.
bool ApplyEffect(TSheet& sheet, TFilter& effect);

}  // namespace tessarin
