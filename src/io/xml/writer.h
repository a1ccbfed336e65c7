// Writes XML as UTF-8 behind a byte-order mark, indented with tabs, with CR LF line ends.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "io/storage.h"
#include "platform/kernel/bytes.h"
#include "platform/kernel/status.h"

namespace zkann::xml {

// Where a writer's bytes go: memory of the library's own, or a movable block that is handed out as it is.
enum class Into { Bytes, Block };

// A value goes into the open attribute, or else becomes the text of the open element.
class Writer {
 public:
  explicit Writer(Into into = Into::Bytes);

  void Open(std::string_view name);
  void Close(std::string_view name);
  void OpenAttribute(std::string_view name, char quote = '"');
  void CloseAttribute();
  // For a value that shares its element with other children.
  void NewLine();
  // The parts as they are, on a line of their own.
  void Line(std::initializer_list<std::string_view> parts);

  void Value(bool flag) { Verbatim(flag ? "1" : "0"); }
  // Signed in an attribute, unsigned in an element.
  void Value(uint32_t number);
  void Value(int32_t number) { Value(static_cast<uint32_t>(number)); }
  // Six decimals in an attribute, nine significant digits in an element.
  void Value(double number);
  void Value(std::wstring_view text);
  void Hex(uint32_t number);
  void Base64(ByteView bytes);
  void Verbatim(std::string_view text);

  template <typename T>
  void Attribute(std::string_view name, const T& value) {
    OpenAttribute(name);
    Value(value);
    CloseAttribute();
  }

  // Room for about this many bytes more in a block, so that a large document is not copied as it grows. Only
  // a hint: memory of the library's own would be set first, and a block too large for the addresses left is
  // not asked for again.
  void Reserve(size_t more);

  // For what could not be read back. The writer goes on, and Finish reports it.
  void Fail() { failed_ = true; }
  // Each for the writer of its kind.
  Status Finish(Bytes& result);
  Status Finish(GlobalBlock& result, size_t& size);

 private:
  enum class Place { StartTag, Attribute, Text, Children };

  void Put(std::string_view text) {
    if (text.size() > capacity_ - size_) Grow(text.size());
    CopyBytes(data_ + size_, text);
    size_ += text.size();
  }
  // Nearly all that is written comes a few bytes at a time, which fixed moves copy faster than a call.
  static void CopyBytes(uint8_t* to, std::string_view text) {
    const char* from = text.data();
    const size_t size = text.size();
    constexpr size_t kWord = 8, kHalf = 4, kQuarter = 2;
    if (size > 2 * kWord) {
      std::memcpy(to, from, size);
    } else if (size >= kWord) {
      std::memcpy(to, from, kWord);
      std::memcpy(to + size - kWord, from + size - kWord, kWord);
    } else if (size >= kHalf) {
      std::memcpy(to, from, kHalf);
      std::memcpy(to + size - kHalf, from + size - kHalf, kHalf);
    } else if (size >= kQuarter) {
      std::memcpy(to, from, kQuarter);
      std::memcpy(to + size - kQuarter, from + size - kQuarter, kQuarter);
    } else if (size == 1) {
      *to = static_cast<uint8_t>(*from);
    }
  }
  void Grow(size_t more);
  void BreakLine();

  Into into_;
  Bytes bytes_;
  GrowingBlock block_;
  uint8_t* data_ = nullptr;
  size_t capacity_ = 0;
  size_t size_ = 0;
  size_t depth_ = 0;
  Place place_ = Place::Children;
  char quote_ = '"';
  bool failed_ = false;
};

}  // namespace zkann::xml
