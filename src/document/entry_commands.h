#pragma once

#include "document/document.h"
#include "effects/filter.h"

namespace tessarin {

// The commands on single entries, each one named step of the document when it
// changes anything; refusals are the sheet's notices, as the functions they
// wrap give them.

// Makes frame the last frame of the selected entry (AttachFrame).
bool AttachFrame(TDocument& document, const RectPtr& frame);
// Takes frame out of its animation (DetachFrame).
bool DetachFrame(TDocument& document, const RectPtr& frame);
// Takes every frame out of root's animation (DetachAllFrames).
bool DetachAllFrames(TDocument& document, const RectPtr& root);
// Moves frame one place toward the front (-1) or back (+1) of its animation.
bool MoveFrame(TDocument& document, const RectPtr& frame, int direction);
// Runs the effect over each selected entry and its frames (ApplyEffect), as one
// step; a frame whose root is selected as well is processed once, with the root.
// Of several selected entries, spacers are passed over.
bool ApplyEffect(TDocument& document, TFilter& effect);
// Takes the entries out of the sheet as one step, "Remove"; false when none was in it.
bool RemoveEntries(TDocument& document, const std::vector<RectPtr>& entries);
// Moves each of the entries one place toward the front (-1) or back (+1) of the
// sheet as one step, keeping their order; false (nothing moves) when one of
// them is already at that end.
bool MoveEntries(TDocument& document, const std::vector<RectPtr>& entries, int direction);
// Puts the entries, in their sheet order, just before the entry before (at the
// end when it is null) as one step, "Move"; false when the order stays.
bool MoveEntriesBefore(TDocument& document, const std::vector<RectPtr>& entries, const RectPtr& before);
// Reads the entry's picture again from its file; false when it has none or it cannot be read.
bool ReloadImage(TDocument& document, const RectPtr& entry);
// Reads the pictures of the entries again from their files as one step,
// "Reload from disk"; false when none changed.
bool ReloadFromDisk(TDocument& document, const std::vector<RectPtr>& entries);
// Gives the entry back its newest stacked picture; false when it has none.
bool UndoPicture(TDocument& document, const RectPtr& entry);
// Appends a pixel copy of the entry; null for an entry without a picture.
RectPtr Duplicate(TDocument& document, const RectPtr& entry);
// Cuts the entry into cells (SplitImage); keepSet keeps the cells an
// animation, otherwise each stands alone. The first cell; null when none fits.
RectPtr Split(TDocument& document, const RectPtr& entry, int cellWidth, int cellHeight, bool keepSet);

}  // namespace tessarin
