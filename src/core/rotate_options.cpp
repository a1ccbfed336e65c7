// Showing the rotation handles, and putting them back in their places.
#include "core/rotate_options.h"

#include "core/properties.h"
#include "geometry/multi_select.h"

namespace zkann {

Status AnnApplyRotateOptions(AnnObjectRecord& start, const AnnRotateOptions& options, uint32_t flags) {
  Status status = ANN_SUCCESS;
  if (options.Flags & ANN_ROTATE_SHOW_HANDLES) {
    status = AnnSetProperty(start, kShowRotateHandles, options.ShowHandles != 0, flags);
    if (start.IsContainer()) {
      start.Container().MultiSelectRotateHandles = options.ShowHandles != 0;
      AnnUpdateMultiSelect(start, RedrawFor(flags));
    }
  }
  if (options.Flags & ANN_ROTATE_RESET) {
    status = AnnSetProperty(start, kRotateHandlesStale, true, flags);
    if (start.IsContainer()) ResetMultiSelectRotateHandles(start);
  }
  return status;
}

}  // namespace zkann
