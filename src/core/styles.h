// Setters that test more than a range, or set more than one property.
#pragma once

#include <optional>

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

// Without an alpha, an alpha fill keeps the opacity that the object has.
Status AnnSetFillMode(AnnObjectRecord& start, uint32_t mode, std::optional<uint32_t> alpha, uint32_t flags);
Status AnnSetRop2(AnnObjectRecord& start, uint32_t rop2, uint32_t flags);
Status AnnSetNodes(AnnObjectRecord& start, bool show, uint32_t gap, uint32_t flags);

// For a decryptor, the secondary metafile is meant in any case.
Status AnnSetMetafile(AnnObjectRecord& start, const AnnMetafileRecord& metafile, bool secondary,
                      uint32_t flags);
Status AnnSetPredefinedPicture(AnnObjectRecord& start, AnnPicture picture, uint32_t flags);

// The back colour that an automation gives to new objects of the type.
COLORREF AnnGetAutoBackColor(const AnnObjectRecord& automation, uint32_t type);
Status AnnSetAutoBackColor(AnnObjectRecord& automation, uint32_t type, COLORREF color);

}  // namespace zkann
