// Reading the older forms value by value.
#include "io/legacy/key_reader.h"

#include <cmath>

#include "io/legacy/keys.h"
#include "io/scrambler.h"
#include "io/stored_numbers.h"
#include "io/stored_text.h"
#include "platform/kernel/strings.h"

namespace zkann::legacy {
namespace {

constexpr uint8_t kPackedBase = 0x20;
constexpr uint8_t kSixBits = 0x3F;
constexpr uint64_t kShortestTextValue = 2;  // A digit and its line end.

}  // namespace

std::string_view KeyReader::Token() {
  std::string_view rest = AsText(data_.subspan(position_));
  const std::string_view token = AnnStreamReadToken(rest);
  position_ = data_.size() - rest.size();
  return token;
}

Status KeyReader::ReadCoded(void* value, size_t size) {
  if (Remaining() < size) return ANN_ERR_FILE_FORMAT;
  std::memcpy(value, data_.data() + position_, size);
  position_ += size;
  return ANN_SUCCESS;
}

Status KeyReader::ReadKey(Key& key) {
  if (form_ == Form::Text) {
    key = {CodeOfKeyName(Token()), 0};
    return ANN_SUCCESS;
  }
  int16_t code = 0;
  if (const Status status = ReadCoded(&code, sizeof code); Failed(status)) return status;
  key.Code = code;
  return ReadCoded(&key.Size, sizeof key.Size);
}

void KeyReader::Skip(uint32_t size) {
  // A size of 2^31 or more is no forward distance.
  if (static_cast<int32_t>(size) > 0) SetPosition(position_ + size);
}

Status KeyReader::ReadUInt(uint32_t& value) {
  if (form_ == Form::Coded) return ReadCoded(&value, sizeof value);
  const std::optional<uint32_t> number = ParseUnsigned(Token());
  if (!number) return ANN_ERR_FILE_FORMAT;
  value = *number;
  return ANN_SUCCESS;
}

Status KeyReader::ReadInt(int32_t& value) {
  uint32_t bits = 0;
  if (const Status status = ReadUInt(bits); Failed(status)) return status;
  value = static_cast<int32_t>(bits);
  return ANN_SUCCESS;
}

Status KeyReader::ReadColor(COLORREF& value) {
  uint32_t bits = 0;
  if (const Status status = ReadUInt(bits); Failed(status)) return status;
  value = bits;
  return ANN_SUCCESS;
}

Status KeyReader::ReadBool(bool& value) {
  uint32_t number = 0;
  if (form_ == Form::Coded) {
    uint8_t byte = 0;
    if (const Status status = ReadCoded(&byte, sizeof byte); Failed(status)) return status;
    value = byte != 0;
    return ANN_SUCCESS;
  }
  if (const Status status = ReadUInt(number); Failed(status)) return status;
  value = number != 0;
  return ANN_SUCCESS;
}

Status KeyReader::ReadDouble(double& value) {
  if (form_ == Form::Coded) {
    double read = 0;
    if (const Status status = ReadCoded(&read, sizeof read); Failed(status)) return status;
    if (!std::isfinite(read)) return ANN_ERR_FILE_FORMAT;
    value = read;
    return ANN_SUCCESS;
  }
  const std::optional<double> number = ParseReal(Token());
  if (!number) return ANN_ERR_FILE_FORMAT;
  value = *number;
  return ANN_SUCCESS;
}

Status KeyReader::ReadPointerValue(uint32_t& value) {
  return form_ == Form::Coded ? Status{ANN_SUCCESS} : ReadUInt(value);
}

bool KeyReader::CanHold(uint64_t count, uint64_t codedSize) const {
  const uint64_t each = form_ == Form::Coded ? codedSize : kShortestTextValue;
  return each == 0 || count <= Remaining() / each;
}

Status KeyReader::ReadBytes(size_t count, Bytes& bytes) {
  if (form_ == Form::Coded) {
    if (Remaining() < count) return ANN_ERR_FILE_FORMAT;
    bytes.assign(data_.begin() + position_, data_.begin() + position_ + count);
    position_ += count;
    return ANN_SUCCESS;
  }
  // Four characters for every three bytes, so the data must be at least that long.
  if (count > Remaining() / 4 * 3 + 3) return ANN_ERR_FILE_FORMAT;
  Bytes read(count, 0);
  std::string_view line;
  size_t bit = 0;  // Of the bytes, in steps of six.
  while (bit < count * 8) {
    if (line.empty()) {
      line = Token();
      if (line.empty()) return ANN_ERR_FILE_FORMAT;
    }
    const uint32_t value = static_cast<uint8_t>(line.front() - kPackedBase) & kSixBits;
    line.remove_prefix(1);
    const size_t byte = bit / 8;
    const size_t shift = bit % 8;
    // Six bits from `shift` on: they may run into the next byte.
    read[byte] |= static_cast<uint8_t>((value << 2) >> shift);
    if (shift > 2 && byte + 1 < count) read[byte + 1] |= static_cast<uint8_t>(value << (10 - shift));
    bit += 6;
  }
  bytes = std::move(read);
  return ANN_SUCCESS;
}

Status KeyReader::ReadString(uint32_t declared, bool scrambled, std::wstring& text) {
  uint32_t size = declared;
  if (form_ == Form::Text) {
    if (const Status status = ReadUInt(size); Failed(status)) return status;
  }
  Bytes bytes;
  if (const Status status = ReadBytes(size, bytes); Failed(status)) return status;
  if (scrambled) AnnUnscrambleBytes(bytes);
  text = ToWide(UpToZero(AsText(bytes)), codePage_);
  return ANN_SUCCESS;
}

}  // namespace zkann::legacy
