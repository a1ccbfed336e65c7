// Changes the active state of an object that shows it.
#pragma once

#include "model/object_fwd.h"

namespace zkann {

enum class Repaint {
  Later,
  Now,
  NowWithoutErasing,  // For an object that covers the same pixels in either state.
};

// Stores the state, repaints and notifies, whatever the state was before.
void ShowActiveState(AnnObjectRecord& object, uint32_t state, Repaint repaint = Repaint::Later);

}  // namespace zkann
