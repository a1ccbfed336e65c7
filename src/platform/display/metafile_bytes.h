// The stored forms of metafiles. They are checked here, because GDI trusts the lengths that it finds in them.
#pragma once

#include <optional>

#include "platform/kernel/bytes.h"
#include "zkann/imaging.h"

namespace zkann {

struct ParsedMetafile {
  // The header and every record up to the closing one, without a placeable header.
  Bytes Bits;
  // The kind, and the sizes that the bytes state; the others are zero, and there is no handle yet.
  AnnMetafileInfo Fields{};
};

// Whether data that begins like this claims to be a metafile of either kind.
bool LooksLikeMetafile(ByteView start) noexcept;

// The header that places a Windows metafile in a file of its own: its bounds, cut to 16 bits, at that many
// units to the inch.
Bytes PlaceableMetafileHeader(const RECT& bounds, uint16_t unitsPerInch);

// Nothing for damaged data. Sizes that `stored` has take precedence. A Windows metafile whose extent is known
// only from outside its records gets it written into them, so that its bits are complete wherever they go
// next.
std::optional<ParsedMetafile> ParseMetafile(ByteView bytes, const AnnMetafileInfo& stored);

}  // namespace zkann
