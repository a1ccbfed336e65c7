// The text of a file that a user imports: UTF-16 or UTF-32 with their marks, UTF-8 with its mark, else ANSI.
#include "ui/text_file.h"

#include <windows.h>

#include <vector>

#include "platform/kernel/gdi.h"

namespace zkann {
namespace {

// Turns the bytes of a file into UTF-16 text. AnnLoadTextFile reads the start of the file in one
// go and passes it to AnnReadTextFile, which picks a decoder by the leading mark and strips that
// mark. UTF-32 is re-encoded here, UTF-16 is only reassembled from its bytes, and the rest goes
// through the system's code page conversion.
constexpr uint32_t kLastBasic = 0xFFFF;
constexpr uint32_t kLastCode = 0x10FFFF;
// A character beyond the basic plane is written as a high and a low unit of ten bits each.
constexpr uint32_t kFirstHigh = 0xD800, kFirstLow = 0xDC00, kLastLow = 0xDFFF;
constexpr uint32_t kFirstBeyondBasic = 0x10000;
constexpr int kUnitBits = 10;
constexpr uint32_t kUnitMask = (1u << kUnitBits) - 1;
constexpr wchar_t kReplacement = 0xFFFD;

bool Starts(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> mark) {
  return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

// Beyond the basic plane a character takes two units.
void AppendCode(std::wstring& text, uint32_t code) {
  // Surrogate values are no characters of their own, so they are replaced, as are codes past the
  // last one.
  if (code > kLastCode || (code >= kFirstHigh && code <= kLastLow)) {
    text += kReplacement;
  } else if (code > kLastBasic) {
    // U+1F600 leaves 0xF600: its upper bits 0x3D give the high unit 0xD83D, its lower ten bits
    // 0x200 the low unit 0xDE00.
    code -= kFirstBeyondBasic;
    text += static_cast<wchar_t>(kFirstHigh + (code >> kUnitBits));
    text += static_cast<wchar_t>(kFirstLow + (code & kUnitMask));
  } else {
    text += static_cast<wchar_t>(code);
  }
}

std::wstring Utf32(std::span<const uint8_t> bytes) {
  std::wstring text;
  // An incomplete group at the end, as when the reading limit cuts a character, is dropped.
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    AppendCode(text,
               bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24);
  }
  return text;
}

std::wstring Utf16(std::span<const uint8_t> bytes, bool bigEndian) {
  std::wstring text;
  for (size_t i = 0; i + 2 <= bytes.size(); i += 2) {
    text += static_cast<wchar_t>(bigEndian ? bytes[i] << 8 | bytes[i + 1] : bytes[i] | bytes[i + 1] << 8);
  }
  return text;
}

std::wstring Decoded(std::span<const uint8_t> bytes, UINT codePage) {
  // MultiByteToWideChar treats a count of zero as an error.
  if (bytes.empty()) return {};
  const auto* chars = reinterpret_cast<const char*>(bytes.data());
  const int count = static_cast<int>(bytes.size());
  // The first call only measures; the second one converts into a string of that size.
  std::wstring text(MultiByteToWideChar(codePage, 0, chars, count, nullptr, 0), L'\0');
  text.resize(MultiByteToWideChar(codePage, 0, chars, count, text.data(), static_cast<int>(text.size())));
  return text;
}

}  // namespace

std::optional<std::wstring> AnnReadTextFile(std::span<const uint8_t> bytes) {
  std::wstring text;
  // Must be tested before the UTF-16 mark, which is the first half of this one.
  if (Starts(bytes, {0xFF, 0xFE, 0x00, 0x00})) {
    text = Utf32(bytes.subspan(4));
  } else if (Starts(bytes, {0xFF, 0xFE})) {
    text = Utf16(bytes.subspan(2), false);
  } else if (Starts(bytes, {0xFE, 0xFF})) {
    text = Utf16(bytes.subspan(2), true);
  } else if (Starts(bytes, {0xEF, 0xBB})) {
    // The limit keeps subspan within its bounds when there are only two bytes.
    text = Decoded(bytes.subspan(std::min<size_t>(3, bytes.size())), CP_UTF8);
  } else {
    text = Decoded(bytes, CP_ACP);
  }
  if (text.empty()) return std::nullopt;
  return text;
}

std::optional<std::wstring> AnnLoadTextFile(const std::wstring& fileName) {
  const FileHandle file{CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes(kLongestTextFile);
  DWORD read = 0;
  if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
    return std::nullopt;
  bytes.resize(read);
  // An empty file gives an empty string, so that nothing at all still means a failed read.
  return AnnReadTextFile(bytes).value_or(std::wstring());
}

}  // namespace zkann
