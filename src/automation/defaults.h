// What an automation gives the objects that it creates.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// Each value goes through its own setter, with its events; one that the type refuses is skipped. Answers the
// last setter's result.
Status AnnApplyAutoDefaults(const AnnObjectRecord& automation, AnnObjectRecord& object);
// Why the status of giving defaults may be dropped.
inline constexpr char kDefaultsStopAtNothing[] =
    "defaults stop at nothing: an object keeps what its type does not take";

}  // namespace zkann
