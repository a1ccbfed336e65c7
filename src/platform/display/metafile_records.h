// The records of metafiles that state how much they hold.
#pragma once

#include <windows.h>

#include "platform/kernel/bytes.h"

namespace zkann {

// Whether a record holds all that its counts and sizes say it does. Windows plays as many points, characters,
// colours, scans and pixels as a record claims, however short the record is, and so reads past it.
// `parameters` are the words after the record's length and function.
bool WindowsRecordHoldsItsCounts(WORD function, ByteView parameters);

// The parameter words that a record needs to be sound. Other programs write a font record only as long as its
// face name, and Windows reads the whole name from beyond it: such a record is made whole with zeros, which
// end the name where it ended. Any other record keeps its length.
uint64_t WindowsRecordSoundWords(WORD function, ByteView parameters);

// The same for a whole record of an enhanced metafile, whose length has been checked.
bool EnhancedRecordHoldsItsCounts(ByteView record);

// Slot 0 of an enhanced metafile's object table is the metafile itself; the objects that records make take
// the slots after it.
inline constexpr DWORD kFirstEnhancedSlot = 1;

// Whether a record that makes, chooses or deletes an object names a slot within the metafile's object table
// of `slots` entries, or a stock object where it may. Windows' player indexes its table with these unchecked.
bool EnhancedRecordKeepsToItsTable(ByteView record, DWORD slots);
bool WindowsRecordKeepsToItsTable(WORD function, ByteView parameters, WORD slots);

// Whether an enhanced record's figure lies within the coordinates that Windows can draw, and its pen within a
// width that the player draws in reasonable time. Windows' records of 16 bits always do.
bool EnhancedRecordStaysWithinReach(ByteView record);

}  // namespace zkann
