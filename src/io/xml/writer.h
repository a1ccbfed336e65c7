// Writes XML as UTF-8 behind a byte-order mark, indented with tabs, with CR LF line ends.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/kernel/bytes.h"
#include "platform/kernel/status.h"

namespace zkann::xml {

// A value goes into the open attribute, or else becomes the text of the open element.
class Writer {
 public:
  Writer();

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

  // For what could not be read back. The writer goes on, and Finish reports it.
  void Fail() { failed_ = true; }
  Status Finish(Bytes& result);

 private:
  enum class Place { StartTag, Attribute, Text, Children };

  void Put(std::string_view text) {
    if (text.size() > buffer_.size() - size_) Grow(text.size());
    std::memcpy(buffer_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void Grow(size_t more);
  void BreakLine();

  Bytes buffer_;
  size_t size_ = 0;
  size_t depth_ = 0;
  Place place_ = Place::Children;
  char quote_ = '"';
  bool failed_ = false;
};

}  // namespace zkann::xml
