// Loads one page of annotations as a tree that has no container and no window.
#pragma once

#include "model/lifetime.h"
#include "platform/kernel/bytes.h"
#include "platform/kernel/status.h"

namespace zkann {

// Pages count from 1. Data without objects, and a TIFF page without annotations, leave `root` empty.

// Annotation data alone.
Status AnnLoadStream(ByteView data, int page, ObjectPtr& root);

// Annotation data, or a TIFF image that carries it.
Status AnnLoadFromMemory(ByteView data, int page, ObjectPtr& root);
Status AnnLoadFromFile(const wchar_t* name, int page, ObjectPtr& root);

}  // namespace zkann
