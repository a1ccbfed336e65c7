// Giving an object its rectangle or its points. No event is sent.
#pragma once

#include <span>

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

Status AnnSetRect(AnnObjectRecord& object, const AnnRectD& rect);
Status AnnSetPoints(AnnObjectRecord& object, std::span<const AnnPointD> points);

// Whether the type takes points at all, and whether it takes this many.
Status AnnCheckPointCount(AnnObjectType type, size_t count);

}  // namespace zkann
