// Changes the active state of an object that shows it.
#include "media/active_state.h"

#include "draw/screen.h"
#include "geometry/update.h"
#include "model/events.h"

namespace zkann {

void ShowActiveState(AnnObjectRecord& object, uint32_t state, Repaint repaint) {
  object.ActiveState = state;
  switch (repaint) {
    case Repaint::Later: AnnUpdateAndInvalidate(object, Redraw::Object); break;
    case Repaint::Now: AnnRedrawObject(object); break;
    case Repaint::NowWithoutErasing: AnnRedrawObjectInPlace(object); break;
  }
  AnnNotify(object, state == ANN_ACTIVE ? ANN_NOTIFY_ACTIVATED : ANN_NOTIFY_DEACTIVATED);
}

}  // namespace zkann
