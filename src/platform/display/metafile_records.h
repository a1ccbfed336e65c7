// The records of metafiles that state how much they hold.
#pragma once

#include <windows.h>

#include "platform/kernel/bytes.h"

namespace zkann {

// Whether a record holds all that its counts and sizes say it does. Windows plays as many points, characters,
// colours, scans and pixels as a record claims, however short the record is, and so reads past it.
// `parameters` are the words after the record's length and function.
bool WindowsRecordHoldsItsCounts(WORD function, ByteView parameters);

// The same for a whole record of an enhanced metafile, whose length has been checked.
bool EnhancedRecordHoldsItsCounts(ByteView record);

}  // namespace zkann
