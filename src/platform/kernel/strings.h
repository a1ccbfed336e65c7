// Conversions between UTF-16 and the 8-bit encodings.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace zkann {

// `codePage` is CP_ACP, CP_UTF8 or a code page's number. What cannot be converted becomes that encoding's
// replacement character; a code page that is not installed gives an empty string.
std::wstring ToWide(std::string_view text, UINT codePage = CP_ACP);
std::string ToNarrow(std::wstring_view text, UINT codePage = CP_ACP);

// For text that a host hands over: nothing when the bytes are no text of the code page.
std::optional<std::wstring> ToWideStrictly(std::string_view text, UINT codePage = CP_ACP);

// Writes the 8-bit form of `text` and a terminator into `room` bytes, and answers false, writing an empty
// string, when they do not fit. A double-byte code page may need two bytes for one character.
bool NarrowInto(std::wstring_view text, char* buffer, size_t room, UINT codePage = CP_ACP);

// The same, but writes as much of the text as fits, never half a character.
void NarrowStartInto(std::wstring_view text, char* buffer, size_t room, UINT codePage = CP_ACP);

inline std::wstring FromUtf8(std::string_view text) { return ToWide(text, CP_UTF8); }
inline std::string ToUtf8(std::wstring_view text) { return ToNarrow(text, CP_UTF8); }

}  // namespace zkann
