// Conversions between UTF-16 and the 8-bit encodings.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace zkann {

// `codePage` is CP_ACP, CP_UTF8 or a code page's number. What cannot be converted becomes that encoding's
// replacement character; a code page that is not installed gives an empty string.
std::wstring ToWide(std::string_view text, UINT codePage = CP_ACP);
std::string ToNarrow(std::wstring_view text, UINT codePage = CP_ACP);

inline std::wstring FromUtf8(std::string_view text) { return ToWide(text, CP_UTF8); }
inline std::string ToUtf8(std::wstring_view text) { return ToNarrow(text, CP_UTF8); }

}  // namespace zkann
