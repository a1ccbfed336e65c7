// Dialog templates whose dialog units grow with a dialog font that needs more room than the template's own.
#include "ui/dialog_template.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>

#include "model/library.h"
#include "platform/kernel/gdi.h"

namespace zkann {
namespace {

constexpr WORD kExtendedSignature = 0xFFFF;
constexpr WORD kOrdinal = 0xFFFF;
constexpr int kPointsPerInch = 72;

// The start of an extended template, up to its menu.
#pragma pack(push, 1)
struct TemplateHeader {
  WORD Version;
  WORD Signature;
  DWORD HelpId;
  DWORD ExStyle;
  DWORD Style;
  WORD Items;
  short X, Y, Width, Height;
};
#pragma pack(pop)

// A menu, class or title: none, an ordinal, or a string.
const WORD* SkipName(const WORD* at, const WORD* end) {
  if (at >= end) return end;
  if (*at == kOrdinal) return at + 2;
  while (at < end && *at) ++at;
  return at + 1;
}

// How the dialog manager measures a font for its units: the average width of the letters, and the height.
struct FontUnits {
  double Width = 0;
  double Height = 0;
};

FontUnits MeasureFont(HFONT font) {
  constexpr std::wstring_view kLetters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const ScreenDC screen;
  const Selected inUse{screen.get(), font};
  SIZE extent{};
  TEXTMETRICW metrics{};
  if (!GetTextExtentPoint32W(screen.get(), kLetters.data(), static_cast<int>(kLetters.size()), &extent) ||
      !GetTextMetricsW(screen.get(), &metrics))
    return {};
  return {static_cast<double>(extent.cx) / kLetters.size(), static_cast<double>(metrics.tmHeight)};
}

FontUnits MeasureTemplateFont(WORD points, WORD weight, BYTE italic, BYTE charset, const wchar_t* face) {
  const ScreenDC screen;
  LOGFONTW description{.lfHeight = -MulDiv(points, GetDeviceCaps(screen.get(), LOGPIXELSY), kPointsPerInch),
                       .lfWeight = weight,
                       .lfItalic = italic,
                       .lfCharSet = charset};
  lstrcpynW(description.lfFaceName, face, LF_FACESIZE);
  const Font font{CreateFontIndirectW(&description)};
  return font ? MeasureFont(font.get()) : FontUnits{};
}

// The library's template as it is stored; empty when it cannot be read.
std::span<const WORD> StoredTemplate(int templateId) {
  const HMODULE module = LibraryModule();
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(templateId), RT_DIALOG);
  const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* words = static_cast<const WORD*>(loaded ? LockResource(loaded) : nullptr);
  const DWORD size = found ? SizeofResource(module, found) : 0;
  if (!words || size < sizeof(TemplateHeader)) return {};
  return {words, size / sizeof(WORD)};
}

// The font: its size in points, weight, italic and character set, then its face; null without one.
constexpr ptrdiff_t kFontFields = 3;
const WORD* FontFields(std::span<const WORD> stored) {
  TemplateHeader header{};
  std::memcpy(&header, stored.data(), sizeof header);
  if (header.Signature != kExtendedSignature || !(header.Style & DS_SETFONT)) return nullptr;
  const WORD* const end = stored.data() + stored.size();
  const WORD* at = stored.data() + sizeof header / sizeof(WORD);
  for (int name = 0; name < 3; ++name) at = SkipName(at, end);
  return at + kFontFields < end ? at : nullptr;
}

// The size, in points, that the template's font needs for `font` to fit where it would; 0 when it fits
// already.
WORD FittingPoints(const WORD* at, HFONT font) {
  const WORD points = at[0];
  const auto* flags = reinterpret_cast<const BYTE*>(at + 2);
  const auto* face = reinterpret_cast<const wchar_t*>(at + kFontFields);
  const auto unitsAt = [&](WORD size) { return MeasureTemplateFont(size, at[1], flags[0], flags[1], face); };
  const FontUnits wanted = MeasureFont(font);
  const auto fits = [&](const FontUnits& units) {
    return units.Width >= wanted.Width && units.Height >= wanted.Height;
  };
  const FontUnits own = unitsAt(points);
  if (own.Width <= 0 || own.Height <= 0 || fits(own)) return 0;
  // Pixels round each size's measures, so the size that fits is looked for from the nearest guess on.
  constexpr int kLargestGrowth = 4;
  const double scale = std::max(wanted.Width / own.Width, wanted.Height / own.Height);
  const WORD largest = static_cast<WORD>(points * kLargestGrowth);
  WORD size = static_cast<WORD>(std::max<double>(points + 1, std::floor(points * scale)));
  while (size < largest && !fits(unitsAt(size))) ++size;
  return size;
}

}  // namespace

std::vector<DWORD> AnnFittedDialogTemplate(int templateId, HFONT font) {
  const std::span<const WORD> stored = font ? StoredTemplate(templateId) : std::span<const WORD>{};
  const WORD* fields = stored.empty() ? nullptr : FontFields(stored);
  const WORD points = fields ? FittingPoints(fields, font) : 0;
  if (points == 0) return {};
  std::vector<DWORD> copy((stored.size_bytes() + sizeof(DWORD) - 1) / sizeof(DWORD));
  std::memcpy(copy.data(), stored.data(), stored.size_bytes());
  reinterpret_cast<WORD*>(copy.data())[fields - stored.data()] = points;
  return copy;
}

}  // namespace zkann
