// Giving a new object its points with the pointer.
#pragma once

#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

// The steps of ANN_DEFINE_BEGIN_SET: the press, a click, a move and the finish.
Status BeginNewObject(AnnObjectRecord& object, POINT& point);
Status AppendToNewObject(AnnObjectRecord& object, POINT& point);
Status UpdateNewObject(AnnObjectRecord& object, POINT& point);
Status EndNewObject(AnnObjectRecord& object, POINT& point);

// The mouse handlers set BoxDone and Complete; the Begin sets Box, and the first Update after BoxDone sets
// Tip.
enum class TextPointerPhase { Box, BoxDone, Tip, Complete };

TextPointerPhase AnnGetTextPointerPhase(const AnnObjectRecord& textPointer);
void AnnSetTextPointerPhase(AnnObjectRecord& textPointer, TextPointerPhase phase);

}  // namespace zkann
