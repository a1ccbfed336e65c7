// The range tests of properties, and what else changes when a property does.
#pragma once

#include <string>

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

inline constexpr uint32_t kLastViewPerspective = 8;

template <uint32_t kLast>
bool IsAtMost(const uint32_t& value) {
  return value <= kLast;
}

bool IsNotNegative(const double& value);
bool IsFaceName(const std::wstring& face);
bool IsTextAlign(const uint32_t& align);
bool IsTextRotation(const uint32_t& degrees);
bool IsTool(const uint32_t& tool);

// A translucent fill is drawn with the mask operation, so each of the two follows the other.
void MatchFillToRop2(AnnObjectRecord& object, const uint32_t& rop2);
void MatchRop2ToFill(AnnObjectRecord& object, const uint32_t& fillMode);

Status DeselectWhenHidden(AnnObjectRecord& object, bool& visible);
Status RaiseLowDpi(AnnObjectRecord& object, double& dpi);
Status RebuildBitmapRegion(AnnObjectRecord& object, COLORREF& transparent);
void TellViewChanged(AnnObjectRecord& object);
// Whatever holds on to what the object shows lets go of it.
void TellHidden(AnnObjectRecord& object);

// A stamp shows one of text, bitmap and metafile: the one that was set last.
Status MakeRoomForText(AnnObjectRecord& object, std::wstring& text);
Status MakeRoomForBitmap(AnnObjectRecord& object, Bitmap& bitmap);
Status MakeRoomForMetafile(AnnObjectRecord& object, AnnMetafileRecord& metafile);
Status MakeRoomForSecondaryMetafile(AnnObjectRecord& object, AnnMetafileRecord& metafile);

// Rich text carries its font in its RTF, which is rewritten as the font is stored.
Status RestyleFace(AnnObjectRecord& object, std::wstring& face);
Status RestyleSize(AnnObjectRecord& object, double& size);
Status RestyleBold(AnnObjectRecord& object, bool& on);
Status RestyleItalic(AnnObjectRecord& object, bool& on);
Status RestyleStrikeThrough(AnnObjectRecord& object, bool& on);
Status RestyleUnderline(AnnObjectRecord& object, bool& on);

}  // namespace zkann
