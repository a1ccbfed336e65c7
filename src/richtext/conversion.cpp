// Conversions go through the hidden control: in, optionally restyled, out, with nothing in between.
#include "richtext/conversion.h"

#include <climits>
#include <cstring>
#include <cwchar>

namespace zkann {
namespace {

std::string_view BytesOf(std::wstring_view text) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

// RTF spells a character above the code page as its UTF-16 unit, signed, with a one-byte fallback.
void AppendNarrowed(std::string& out, wchar_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const size_t count = character < 0x80 ? 0 : std::wcrtomb(bytes, character, &state);
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (count != static_cast<size_t>(-1) && count > 0) {
    out.append(bytes, count);
  } else {
    out += "\\u" + std::to_string(static_cast<int16_t>(character)) + "?";
  }
}

}  // namespace

std::optional<std::string> AnnRtfFromText(std::wstring_view text) {
  const HWND control = AnnHiddenRichEdit();
  if (!control || !AnnRichEditStreamIn(control, kStreamUnicodeText, BytesOf(text))) return std::nullopt;
  return AnnRichEditStreamOut(control, kStreamRtf);
}

std::optional<std::string> AnnRtfFromWideRtf(std::wstring_view rtf) {
  std::string narrow;
  narrow.reserve(rtf.size());
  for (const wchar_t character : rtf) AppendNarrowed(narrow, character);
  const HWND control = AnnHiddenRichEdit();
  if (!control || narrow.empty() || !AnnRichEditStreamIn(control, kStreamRtf, narrow)) return std::nullopt;
  return AnnRichEditStreamOut(control, kStreamRtf);
}

std::optional<std::wstring> AnnRtfToText(std::string_view rtf) {
  if (!AnnLoadHiddenRtf(rtf)) return std::nullopt;
  const std::optional<std::string> bytes = AnnRichEditStreamOut(AnnHiddenRichEdit(), kStreamUnicodeText);
  if (!bytes) return std::nullopt;
  std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), bytes->data(), text.size() * sizeof(wchar_t));
  return text;
}

std::optional<Restyled> AnnRtfRestyle(std::string_view rtf, FunctionRef<void(HWND)> apply) {
  if (!AnnLoadHiddenRtf(rtf)) return std::nullopt;
  const HWND control = AnnHiddenRichEdit();
  AnnForgetHiddenContent();
  AnnRichEditSelectAll(control);
  apply(control);
  std::optional<std::string> out = AnnRichEditStreamOut(control, kStreamRtf);
  if (!out) return std::nullopt;
  return Restyled{std::move(*out), AnnRichEditGetScrollPos(control)};
}

}  // namespace zkann
