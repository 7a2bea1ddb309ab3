#include "sheet/animation_sets.h"

#include <optional>
#include <string>

namespace tessarin {
namespace {

// Shows a refusal and reports that nothing changed.
bool Refuse(const TSheet& sheet, const std::string& text, bool serious = false) {
  sheet.GetNotices().Notice(text, serious);
  return false;
}

// The frame's link in its root's frame list; nothing for an entry that is not a frame.
std::optional<RectList::Link> FrameLink(const RectPtr& frame) {
  const RectPtr root = frame ? frame->Parent() : nullptr;
  return root ? root->aList.FindLinkR(frame) : std::nullopt;
}

}  // namespace

bool AttachFrame(TSheet& sheet, const RectPtr& frame) { return AttachFrameTo(sheet, sheet.FindSelected(), frame); }

bool AttachFrameTo(TSheet& sheet, const RectPtr& root, const RectPtr& frame) {
  // With nothing selected and no frame, root and frame are "the same" and the
  // first check answers: the order of the checks is what the user sees.
  if (root == frame) return Refuse(sheet, "Cannot attach to itself.");
  if (!root) return Refuse(sheet, "Cannot attach: No frame selected.");
  if (root->Parent()) return Refuse(sheet, "Cannot attach: Selected is already part of another animation.");
  if (!frame) return Refuse(sheet, "Cannot attach: internal error", true);
  if (frame->Parent()) return Refuse(sheet, "Cannot attach: This frame is already part of another animation.");
  if (!frame->aList.Empty()) return Refuse(sheet, "Cannot attach: This frame is the root of another animation.");
  TSheet::LinkFrame(root, frame);
  return true;
}

bool DetachFrame(TSheet& sheet, const RectPtr& frame) {
  if (!frame) return Refuse(sheet, "Cannot detach: internal error", true);
  const RectPtr root = frame->Parent();
  if (!root) return Refuse(sheet, "Cannot detach: This image is not part of an animation.");
  if (const auto link = root->aList.FindLinkR(frame)) root->aList.RemoveLink(*link);
  frame->parent.reset();
  return true;
}

bool DetachAllFrames(TSheet& sheet, const RectPtr& root) {
  if (!root) return false;
  if (root->Parent()) return Refuse(sheet, "Cannot detach all: This image is not the root of an animation.");
  if (root->aList.Empty()) return Refuse(sheet, "Cannot detach all: There are no frames to detach.");
  for (const auto& frame : root->aList) frame->parent.reset();
  root->aList.Clear();
  return true;
}

int MoveFrameUp(const RectPtr& frame) {
  const auto link = FrameLink(frame);
  return link ? frame->Parent()->aList.MoveLinkUp(*link) : 0;
}

int MoveFrameDown(const RectPtr& frame) {
  const auto link = FrameLink(frame);
  return link ? frame->Parent()->aList.MoveLinkDown(*link) : 0;
}

}  // namespace tessarin
