// Conversions between UTF-16 and the 8-bit encodings.
#include "platform/kernel/strings.h"

#include <climits>
#include <stdexcept>

namespace zkann {
namespace {

int CountForWindows(size_t count) {
  if (count > INT_MAX) throw std::length_error{"text too long to convert"};
  return static_cast<int>(count);
}

}  // namespace

std::wstring ToWide(std::string_view text, UINT codePage) {
  const int count = CountForWindows(text.size());
  const auto convert = [&](wchar_t* out, int room) {
    return MultiByteToWideChar(codePage, 0, text.data(), count, out, room);
  };
  std::wstring wide(convert(nullptr, 0), L'\0');
  convert(wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string ToNarrow(std::wstring_view text, UINT codePage) {
  const int count = CountForWindows(text.size());
  const auto convert = [&](char* out, int room) {
    return WideCharToMultiByte(codePage, 0, text.data(), count, out, room, nullptr, nullptr);
  };
  std::string narrow(convert(nullptr, 0), '\0');
  convert(narrow.data(), static_cast<int>(narrow.size()));
  return narrow;
}

}  // namespace zkann
