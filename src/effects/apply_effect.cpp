/*
 * Applies an effect to an entry's picture. For an animation root, it runs on each frame and then
 * on the root. Refusals and a missing selection are reported through the sheet's notices.
 */
#include "effects/apply_effect.h"

namespace tessarin {
namespace {

void ApplyToPicture(TSheet& sheet, TRect& entry, TFilter& effect) {
  if (!entry.img) return;
  if (const auto refusal = effect.Refusal(*entry.img, entry.name)) {
    sheet.GetNotices().Notice(*refusal, false);
    return;
  }
  // The old picture is pushed before img is replaced, so the entry's own undo can bring it back.
  entry.PushUndo();
  entry.img = effect.ProcessImage(entry.img);
  // The size follows the result, because PostFilter may produce another size than the source.
  entry.w = entry.img->Width();
  entry.h = entry.img->Height();
}

}  // namespace

bool ApplyEffectTo(TSheet& sheet, const RectPtr& entry, TFilter& effect) {
  // A spacer (status RECT) is refused like no selection at all.
  if (!entry || entry->Status() == TRect::RECT) {
    sheet.GetNotices().Notice("No rect select.", false);
    return false;
  }
  if (entry->Status() == TRect::ANIMROOT) {
    for (const RectPtr& frame : entry->aList) ApplyToPicture(sheet, *frame, effect);
  }
  ApplyToPicture(sheet, *entry, effect);
  return true;
}

bool ApplyEffect(TSheet& sheet, TFilter& effect) { return ApplyEffectTo(sheet, sheet.FindSelected(), effect); }

}  // namespace tessarin
