// Conversions between UTF-16 and the 8-bit encodings.
#include "platform/kernel/strings.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace zkann {
namespace {

// The Windows conversion calls take lengths as int, and a larger size_t would wrap, perhaps to -1,
// which they read as "ends at a null". Under `Guarded` the throw becomes ANN_ERR_NO_MEMORY.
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
  // The first call has no room, so it only answers the length needed; the second fills the string.
  // Empty text makes the first call answer 0, which gives an empty string.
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

std::optional<std::wstring> ToWideStrictly(std::string_view text, UINT codePage) {
  if (text.empty()) return std::wstring{};
  const int count = CountForWindows(text.size());
  const auto convert = [&](wchar_t* out, int room) {
    return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), count, out, room);
  };
  const int needed = convert(nullptr, 0);
  // Zero means failure here, which is why empty text has to return earlier.
  if (needed == 0) return std::nullopt;
  std::wstring wide(needed, L'\0');
  convert(wide.data(), needed);
  return wide;
}

bool NarrowInto(std::wstring_view text, char* buffer, size_t room, UINT codePage) {
  if (room == 0) return false;
  const std::string narrow = ToNarrow(text, codePage);
  // Strictly less, to leave a byte for the terminator: room 4 takes "abc" but not "abcd".
  const bool fits = narrow.size() < room;
  *std::copy_n(narrow.data(), fits ? narrow.size() : 0, buffer) = '\0';
  return fits;
}

// Counting the bytes of each prefix would take quadratic time for a long text, so the cut is searched for.
void NarrowStartInto(std::wstring_view text, char* buffer, size_t room, UINT codePage) {
  if (room == 0) return;
  const auto narrowOf = [&](size_t count) {
    // A surrogate pair is one character, and is never cut.
    if (count > 0 && count < text.size() && IS_HIGH_SURROGATE(text[count - 1])) --count;
    return ToNarrow(text.substr(0, count), codePage);
  };
  // `fitting` units are known to fit and `tooLong` units are not; the end plus one stands for a
  // length that cannot be reached. With "abcd" and room 3, the middles 2 and 3 are tried and "ab"
  // is written.
  size_t fitting = 0, tooLong = text.size() + 1;
  while (tooLong - fitting > 1) {
    const size_t middle = fitting + (tooLong - fitting) / 2;
    (narrowOf(middle).size() < room ? fitting : tooLong) = middle;
  }
  // Goes through `narrowOf` again, because `fitting` itself may lie inside a surrogate pair.
  const std::string narrow = narrowOf(fitting);
  *std::copy_n(narrow.data(), narrow.size(), buffer) = '\0';
}

}  // namespace zkann
