// Text as stored data holds it: lines, zero-ended runs, and the code pages of 8-bit files.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/kernel/bytes.h"

namespace zkann {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

inline std::string_view AsText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Documents run to megabytes, which Wine's memchr looks at one byte at a time; this takes eight.
std::string_view UpToZero(std::string_view text);

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

// Takes the next line, or 80 bytes of a longer one, and its line end off `rest`. Any control byte ends a
// line; a zero byte is left in place, so from there on every token is empty.
std::string_view AnnStreamReadToken(std::string_view& rest);

// The languages that 8-bit texts of older data may be in, besides the ANSI code page.
inline constexpr std::string_view kArabic = "Arabic";
inline constexpr std::string_view kJapanese = "Japanese";
inline constexpr UINT kArabicCodePage = 1256;
inline constexpr UINT kJapaneseCodePage = 932;

// The code page of the language that `text` mentions, "Arabic" or "Japanese"; otherwise CP_ACP.
UINT CodePageOfLanguage(std::string_view text);

// The length of the well-formed UTF-8 character that `text` starts with; 0 when there is none.
size_t Utf8CharacterSize(std::string_view text);
bool IsUtf8(std::string_view text);

}  // namespace zkann
