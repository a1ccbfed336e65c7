// Which container an automation governs, a link that both of them keep.
#include "core/auto_container.h"

namespace zkann {

// The old container forgets the automation only if no other automation has taken it over since.
Status AnnSetAutoContainer(AnnObjectRecord& automation, AnnObjectRecord* container) {
  if (automation.ActiveState == ANN_ACTIVE) return ANN_ERR_INVALID_PARAMETER;
  ObjectRef& governed = automation.Automation().Container;
  if (governed && governed->AutomationHandle.get() == &automation) governed->AutomationHandle = {};
  governed = ObjectRef(container);
  if (container) container->AutomationHandle = automation;
  return ANN_SUCCESS;
}

}  // namespace zkann
