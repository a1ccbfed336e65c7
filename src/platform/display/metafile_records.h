// The records of metafiles that state how much they hold.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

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

// The slots of an enhanced metafile's object table, as its records fill and empty them.
class EnhancedObjectTable {
 public:
  explicit EnhancedObjectTable(DWORD slots);

  // Whether a record that makes, chooses or deletes an object names a slot within the table, or a stock
  // object where it may, and makes an object only in an empty slot; then follows what it does. Windows'
  // player indexes its table with these unchecked.
  bool Admits(ByteView record);

 private:
  enum class Held : uint8_t { Nothing, Object, ColorSpace };
  std::vector<Held> held_;
};

// Whether a Windows record names slots within its metafile's table of `slots`; its player chooses the slots
// of new objects itself.
bool WindowsRecordKeepsToItsTable(WORD function, ByteView parameters, WORD slots);

// The context's states that a metafile's own records have saved. Those from before the picture are its
// host's, and a record that would restore one of them, or restore by an absolute level, is refused.
class SavedStates {
 public:
  bool AdmitsEnhanced(ByteView record);
  bool AdmitsWindows(WORD function, ByteView parameters);

 private:
  bool Admits(int64_t restored);
  uint64_t depth_ = 0;
};

// Windows draws no coordinate beyond 27 bits, and Wine's player wrote past its bitmap for figures as far.
inline constexpr int64_t kFarthestCoordinate = (int64_t{1} << 27) - 1;

// The smallest and largest coordinates of a record's figure in its own units, or where it moves the pen;
// nothing for a record that draws none.
struct FigureExtent {
  int64_t Left, Top, Right, Bottom;
};
// As a picture enters, its coordinates are checked against what Windows can draw at all: a rounded
// rectangle's corners and a flood fill's start among them. As it plays, against where its mapping takes them:
// where block transfers land among them.
enum class ExtentFor { Entry, Play };
std::optional<FigureExtent> EnhancedFigureExtent(ByteView record, ExtentFor use);
// The same as a Windows record plays; `parameters` hold all that its counts say.
std::optional<FigureExtent> WindowsFigureExtent(WORD function, ByteView parameters);

// The extent as it plays of each record of a metafile's bits, in their order, the header's first; found once
// as the picture enters, since a paint would otherwise walk every figure's points again.
using FigureExtents = std::vector<std::optional<FigureExtent>>;
FigureExtents EnhancedFigureExtents(ByteView bits);
// Of bits that begin with a Windows metafile's header, which is no record.
FigureExtents WindowsFigureExtents(ByteView bits);

// An old device-dependent bitmap as the pixels of a device-independent one: lines from the top, each padded
// to 32 bits.
struct OldBitmap {
  LONG Width, Height;
  WORD BitsPerPixel;
  Bytes Lines;
};

// The old bitmap of a Windows pattern brush's record; nothing where Windows cannot take it.
std::optional<OldBitmap> WindowsOldPattern(ByteView parameters);

// A Windows block transfer of an old bitmap, in the order that the calls take its numbers.
struct OldBitmapTransfer {
  int XDest, YDest, WidthDest, HeightDest, XSrc, YSrc, WidthSrc, HeightSrc;
  DWORD Rop;
  bool HoldsBitmap;
  // Nothing where the record holds no bitmap, or one of planes, depths or lines that Windows cannot take.
  std::optional<OldBitmap> Bitmap;
};
// Nothing for the other records.
std::optional<OldBitmapTransfer> WindowsOldBitmapTransfer(WORD function, ByteView parameters);

// Whether a record of this type changes how the picture's units map to the context's.
bool ChangesMapping(DWORD type);

// Whether an enhanced record's figure lies within the coordinates that Windows can draw, and its pen within a
// width that the player draws in reasonable time. Windows' records of 16 bits always do.
bool EnhancedRecordStaysWithinReach(ByteView record);

}  // namespace zkann
