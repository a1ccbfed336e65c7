// What being active means for each type: a button held down, a pushpin open, a sound or a video playing.
#include "media/activation.h"

#include "media/active_state.h"
#include "media/audio.h"
#include "media/player_dialog.h"
#include "model/events.h"
#include "model/object.h"
#include "model/texts.h"
#include "model/tree.h"
#include "platform/multimedia/availability.h"

namespace zkann {
namespace {

Status ChangeState(AnnObjectRecord& object, uint32_t state, Repaint repaint) {
  if (state != ANN_ACTIVE && state != ANN_INACTIVE) return ANN_ERR_INVALID_PARAMETER;
  if (object.ActiveState != state) ShowActiveState(object, state, repaint);
  return ANN_SUCCESS;
}

// The clip plays while the state is 1, and the dialog's result becomes the answer.
Status AnnSetVideoActive(AnnObjectRecord& video, uint32_t state) {
  if (state == ANN_INACTIVE || (state == ANN_ACTIVE && video.ActiveState == ANN_ACTIVE)) {
    return ChangeState(video, state, Repaint::Later);
  }
  if (state != ANN_ACTIVE) return ANN_ERR_INVALID_PARAMETER;
  if (video.TextPart().Text.empty()) return ANN_ERR_AUDIO;
  if (!IsMultimediaAvailable()) return ANN_ERR_NOT_SUPPORTED;
  // Copies, since the host may destroy the video or its tree while the dialog is open.
  const std::wstring file = video.TextPart().Text;
  const ObjectRef automation{AnnGetRoot(video).AutomationHandle};
  ShowActiveState(video, ANN_ACTIVE, Repaint::Now);
  if (!video.IsAlive()) return ANN_FAILURE;
  const Status result = AnnRunPlayerDialog(video.Window, file, automation.get());
  if (video.IsAlive() && video.ActiveState == ANN_ACTIVE) ShowActiveState(video, ANN_INACTIVE);
  return result;
}

}  // namespace

Status AnnActivateObject(AnnObjectRecord& object, uint32_t state) {
  switch (object.Type) {
    case ANNOBJECT_AUDIO:
      return state == ANN_ACTIVE ? AnnActivateAudio(object) : ChangeState(object, state, Repaint::Later);
    case ANNOBJECT_BUTTON: return ChangeState(object, state, Repaint::NowWithoutErasing);
    case ANNOBJECT_PUSHPIN: return ChangeState(object, state, Repaint::Now);
    case ANNOBJECT_VIDEO: return AnnSetVideoActive(object, state);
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
