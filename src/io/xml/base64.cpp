// The Base64 coder.
#include "io/xml/base64.h"

#include <array>

namespace zkann::xml {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kDigitBits = 6;
constexpr int kByteBits = 8;
// 57 bytes are 456 bits, so a full line is exactly 76 digits, and leftover bits can occur in the
// last line alone.
constexpr size_t kBytesPerLine = 57;
constexpr size_t kLineSize = 78;  // With its line end.

constexpr int8_t kNoDigit = -1;
constexpr auto kDigitValues = [] {
  std::array<int8_t, 1 << kByteBits> values{};
  values.fill(kNoDigit);
  for (size_t i = 0; i < kAlphabet.size(); ++i) {
    values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  }
  return values;
}();

char* EncodeLine(ByteView bytes, char* out) {
  uint32_t bits = 0;
  int bitCount = 0;
  for (const uint8_t byte : bytes) {
    bits = bits << kByteBits | byte;
    for (bitCount += kByteBits; bitCount >= kDigitBits;) {
      bitCount -= kDigitBits;
      *out++ = kAlphabet[(bits >> bitCount) % kAlphabet.size()];
    }
  }
  // The one byte 0x4D gives "TQ": 77 >> 2 is 19, T, and the two bits left over are shifted up by
  // four to 16, Q. Older bits above do not matter, since the remainder by 64 keeps six.
  if (bitCount > 0) *out++ = kAlphabet[(bits << (kDigitBits - bitCount)) % kAlphabet.size()];
  return out;
}

}  // namespace

std::string Base64Encode(ByteView bytes) {
  // One line more than the full ones leaves room for the rest, and resize cuts to what was
  // written.
  std::string text((bytes.size() / kBytesPerLine + 1) * kLineSize, '\0');
  char* out = text.data();
  for (; bytes.size() >= kBytesPerLine; bytes = bytes.subspan(kBytesPerLine)) {
    out = EncodeLine(bytes.first(kBytesPerLine), out);
    *out++ = '\r';
    *out++ = '\n';
  }
  text.resize(EncodeLine(bytes, out) - text.data());
  return text;
}

Bytes Base64Decode(std::string_view text) {
  Bytes bytes(text.size());
  size_t size = 0;
  uint32_t bits = 0;
  int bitCount = 0;
  for (const char c : text) {
    const int8_t digit = kDigitValues[static_cast<uint8_t>(c)];
    if (digit == kNoDigit) continue;
    bits = bits << kDigitBits | digit;
    bitCount += kDigitBits;
    // "TQ" comes to 12 bits: one byte, 0x4D, and four spare bits that are dropped.
    if (bitCount >= kByteBits) {
      bitCount -= kByteBits;
      bytes[size++] = static_cast<uint8_t>(bits >> bitCount);
    }
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace zkann::xml
