// What being active means for each type: a button held down, a pushpin open, a sound or a video playing.
#include "media/activation.h"

#include "media/active_state.h"
#include "media/audio.h"
#include "model/events.h"
#include "model/texts.h"

namespace zkann {
namespace {

Status ChangeState(AnnObjectRecord& object, uint32_t state, Repaint repaint) {
  if (state != ANN_ACTIVE && state != ANN_INACTIVE) return ANN_ERR_INVALID_PARAMETER;
  if (object.ActiveState != state) ShowActiveState(object, state, repaint);
  return ANN_SUCCESS;
}

}  // namespace

Status AnnActivateObject(AnnObjectRecord& object, uint32_t state) {
  switch (object.Type) {
    case ANNOBJECT_AUDIO:
      return state == ANN_ACTIVE ? AnnActivateAudio(object) : ChangeState(object, state, Repaint::Later);
    case ANNOBJECT_BUTTON: return ChangeState(object, state, Repaint::NowWithoutErasing);
    case ANNOBJECT_PUSHPIN: return ChangeState(object, state, Repaint::Now);
    case ANNOBJECT_HOTSPOT:
    case ANNOBJECT_FREEHANDHOTSPOT: return AnnSetActiveState(object, state);
    default: return ANN_ERR_NOT_SUPPORTED;
  }
}

void AnnShowMultimediaMissing(HWND owner, const AnnObjectRecord& automation) {
  const std::wstring text = AnnAutoText(&automation, ANN_TEXT_MESSAGE_NO_MULTIMEDIA);
  const std::wstring caption = AnnAutoText(&automation, ANN_TEXT_MESSAGE_WARNING);
  const HostCall call;
  if (!text.empty()) MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONEXCLAMATION | MB_OK);
}

}  // namespace zkann
