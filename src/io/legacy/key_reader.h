// The keys and values of the two older forms: lines of printable text, or binary values behind coded keys.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kernel/bytes.h"
#include "platform/kernel/status.h"

namespace zkann::legacy {

enum class Form { Text, Coded };

// The code that stands for a key in both forms; a text key that names none is kUnknownKey.
inline constexpr int kUnknownKey = -1;

struct Key {
  int Code = kUnknownKey;
  uint32_t Size = 0;  // Declared by the coded form; 0 in the text form.
};

// Reads from a run of bytes that it does not own. Every failure is ANN_ERR_FILE_FORMAT and leaves the value
// alone, and no count read from the data is believed before the bytes that it needs are known to be there.
class KeyReader {
 public:
  KeyReader(ByteView data, Form form, UINT codePage) : data_{data}, form_{form}, codePage_{codePage} {}

  Form form() const { return form_; }
  UINT CodePage() const { return codePage_; }
  size_t Position() const { return position_; }
  void SetPosition(size_t position) { position_ = std::min(position, data_.size()); }
  size_t Remaining() const { return data_.size() - position_; }

  // The next line of the text form, as the token rules cut it; empty at the end of the data.
  std::string_view Token();

  Status ReadKey(Key& key);
  // The coded form's way past a key that it does not know.
  void Skip(uint32_t size);

  Status ReadBool(bool& value);
  Status ReadUInt(uint32_t& value);
  Status ReadInt(int32_t& value);
  Status ReadColor(COLORREF& value);
  Status ReadDouble(double& value);
  // Only the text form stores it.
  Status ReadPointerValue(uint32_t& value);
  Status ReadBytes(size_t count, Bytes& bytes);
  // A string's bytes up to their first zero, widened. `declared` is the coded key's size.
  Status ReadString(uint32_t declared, bool scrambled, std::wstring& text);

  // Whether `count` values of `codedSize` bytes each can still be there; a text value takes two bytes or
  // more.
  bool CanHold(uint64_t count, uint64_t codedSize) const;

 private:
  Status ReadCoded(void* value, size_t size);

  ByteView data_;
  size_t position_ = 0;
  Form form_;
  UINT codePage_;
};

}  // namespace zkann::legacy
