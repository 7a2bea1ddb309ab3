#pragma once

#include "sheet/sheet.h"

namespace tessarin {

// Makes frame the last frame of the selected entry, which becomes (or stays) an
// animation root. Refusals are told through the sheet's notices, checked in this
// order: the selected entry is frame itself, nothing is selected, the selected
// entry is a frame, frame is null (a warning), frame is already a frame, frame is
// a root. True when the frame was attached (the caller then re-packs).
bool AttachFrame(TSheet& sheet, const RectPtr& frame);
// AttachFrame with root in place of the selected entry, which it does not look for.
bool AttachFrameTo(TSheet& sheet, const RectPtr& root, const RectPtr& frame);
// Takes frame out of its root's frame list; it stays in the sheet. Refusals:
// frame is null (a warning), frame is not a frame. True when detached.
bool DetachFrame(TSheet& sheet, const RectPtr& frame);
// Detaches every frame of root. Nothing (no notice) for a null root; refusals:
// root is a frame, root has no frames. True when frames were detached.
bool DetachAllFrames(TSheet& sheet, const RectPtr& root);

// Moves a frame one place toward the front (Up) or back (Down) of its root's
// frame list: 1 when it moved, 0 when it was already at that end or is not a frame.
int MoveFrameUp(const RectPtr& frame);
int MoveFrameDown(const RectPtr& frame);

}  // namespace tessarin
