// One stored object of the older forms, from its type to ENDOBJECT.
#pragma once

#include "io/legacy/key_reader.h"
#include "model/lifetime.h"

namespace zkann::legacy {

// What a stored object says of its place, which its record does not keep.
struct Placement {
  uint32_t Father = 0;  // The index of its container's mark, in Wang data.
  bool GroupingRead = false;
};

// After BEGINOBJECT. A type outside the thirty is ANN_ERR_FILE_FORMAT.
Status AnnReadObject(KeyReader& in, ObjectPtr& object, Placement& placement);

// The keys of an object that has its type already, up to and with ENDOBJECT.
Status AnnReadObjectBody(KeyReader& in, AnnObjectRecord& object, Placement& placement);

// What an object of an older record needs once its type has been stored over another.
void AnnFixObjectAfterTypeRead(AnnObjectRecord& object);

}  // namespace zkann::legacy
