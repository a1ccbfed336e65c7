// Lines and encodings of stored text.
#include "io/stored_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zkann {
namespace {

// Cuts stored text at zeros and control characters, and finds out which encoding it is in. The
// views handed out point into the caller's bytes and live no longer than those. AnnStreamReadToken
// moves the caller's view onward, and IsUtf8 steps through its own copy by the sizes that
// Utf8CharacterSize gives.
constexpr size_t kMaxTokenSize = 80;
constexpr size_t kMaxUtf8CharacterSize = 4;

bool IsControl(char c) { return static_cast<uint8_t>(c) < ' '; }

}  // namespace

std::string_view UpToZero(std::string_view text) {
  constexpr size_t kWord = sizeof(uint64_t);
  constexpr uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
  size_t end = 0;
  for (; end + kWord <= text.size(); end += kWord) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + end, kWord);
    // Not zero exactly when one of the bytes is.
    if (((word - kOnes) & ~word & kHighBits) != 0) break;
  }
  while (end < text.size() && text[end] != '\0') ++end;
  // The byte loop above finds the zero within the word that stopped the search, or in a tail of
  // under eight bytes. Without a zero the whole text is returned.
  return text.substr(0, end);
}

std::string_view AnnStreamReadToken(std::string_view& rest) {
  const std::string_view line = rest.substr(0, kMaxTokenSize);
  const std::string_view token{line.begin(), std::ranges::find_if(line, IsControl)};
  // From "AB\r\n\r\nCD" this takes "AB" and the loop below all four line ends. A zero is not
  // skipped, so there the caller gets empty tokens without moving on.
  rest.remove_prefix(token.size());
  while (!rest.empty() && rest.front() != '\0' && IsControl(rest.front())) rest.remove_prefix(1);
  return token;
}

UINT CodePageOfLanguage(std::string_view text) {
  if (Contains(text, kArabic)) return kArabicCodePage;
  return Contains(text, kJapanese) ? kJapaneseCodePage : CP_ACP;
}

size_t Utf8CharacterSize(std::string_view text) {
  if (!text.empty() && isascii(text.front())) return 1;
  for (size_t size = 2; size <= std::min(text.size(), kMaxUtf8CharacterSize); ++size) {
    // A sequence cut short fails to convert, so the first size that succeeds is one whole
    // character.
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(size), nullptr, 0)) {
      return size;
    }
  }
  return 0;
}

bool IsUtf8(std::string_view text) {
  while (const size_t size = Utf8CharacterSize(text)) text.remove_prefix(size);
  // Size 0 means either the end or an invalid sequence; only the latter leaves text over.
  return text.empty();
}

}  // namespace zkann
