// The checked build's side of the tracker: guarded memory, and a note of where each live item was made.
#pragma once

#include <source_location>

#include "platform/kernel/tracking.h"
#include "platform/kernel/tracking_record.h"

namespace zkann {

// Answers null when there is no memory.
void* CheckedAllocate(size_t size, const void* caller, uint64_t serial);
void CheckedFree(void* memory);
void CheckedVerifyMemory();
void CheckedReleaseQuarantine();

void CheckedRememberObject(TrackedKind kind, const void* value, std::source_location where, uint64_t serial);
void CheckedForgetObject(TrackedKind kind, const void* value);

void CheckedVisitLiveItems(uint64_t firstSerial, TrackedItemVisitor visit, void* context);

}  // namespace zkann
