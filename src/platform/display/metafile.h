// A Windows or enhanced metafile as a value: small, unchanging, and sharing its handle with its copies.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/display/metafile_records.h"
#include "platform/kernel/bitmap.h"
#include "platform/kernel/bytes.h"
#include "platform/kernel/gdi.h"
#include "platform/kernel/status.h"
#include "zkann/imaging.h"

namespace zkann {

class AnnMetafileRecord {
 public:
  AnnMetafileRecord() = default;
  // Takes the metafile over; the handle and the enhanced flag of `fields` are not read.
  AnnMetafileRecord(WinMetafile metafile, const AnnMetafileInfo& fields);
  AnnMetafileRecord(EnhMetafile metafile, const AnnMetafileInfo& fields);

  bool empty() const noexcept { return !shared_; }
  // Handle, enhanced flag, window, viewport and resolution; all zero when empty. It lives as long as any
  // copy.
  const AnnMetafileInfo& Info() const noexcept;
  HANDLE Handle() const noexcept { return Info().Handle; }
  bool Enhanced() const noexcept { return Info().Enhanced != 0; }
  // In pixels: the viewport's size, or the window's where there is none.
  SIZE NaturalSize() const noexcept;
  // Of each record as it plays, in their order; empty when empty.
  const FigureExtents& Extents() const noexcept;

 private:
  struct Shared;
  std::shared_ptr<const Shared> shared_;
};

// Whatever makes a record leaves it as it was on failure. Bytes are not trusted: damaged ones answer
// ANN_ERR_FILE_FORMAT.

// Copies a metafile of either kind, which stays the caller's. ANN_ERR_INVALID_PARAMETER for any other handle.
Status DisplayMetafileFromHandle(HANDLE metafile, AnnMetafileRecord& record);
// From the contents of a metafile: enhanced, or Windows with or without a placeable header.
Status DisplayMetafileFromBytes(ByteView bytes, AnnMetafileRecord& record);
// From what an annotation file stores. Sizes that `stored` leaves at zero are worked out from the bytes.
Status DisplayMetafileFromBytes(ByteView bytes, const AnnMetafileInfo& stored, AnnMetafileRecord& record);
Status DisplayMetafileLoadFile(const wchar_t* fileName, AnnMetafileRecord& record);
// An RCDATA resource; empty when the module has none of that number.
AnnMetafileRecord DisplayMetafileFromResource(HMODULE module, int id);

// Enhanced-metafile bits, or Windows-metafile bits without a placeable header; empty on failure.
Bytes DisplayMetafileToBytes(const AnnMetafileRecord& record);
// A new handle of the record's kind for the host, which deletes it; null on failure.
HANDLE DisplayMetafileCopyForHost(const AnnMetafileRecord& record);

// The same picture as an enhanced metafile; an enhanced one is simply copied. Empty on failure.
// `reference` may be null for the screen.
AnnMetafileRecord AnnWmfToEmf(HDC reference, const AnnMetafileRecord& record);

// Stretches the picture over `bounds` (logical units, under any mapping or world transform) and leaves the
// context as it was.
Status DisplayPlayMetafile(HDC dc, const AnnMetafileRecord& record, const RECT& bounds);
// A 24-bit, top-left picture. A width or height of 0 follows the other in proportion; both 0 give the natural
// size.
Status DisplayMetafileToBitmap(const AnnMetafileRecord& record, SIZE size, COLORREF background,
                               Bitmap& bitmap);

}  // namespace zkann
