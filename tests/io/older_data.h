// Annotation data in the older formats, written byte by byte from their layouts, for tests to read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zkann/zkann.h"

namespace zkann::test {

// The same object description in the text or the coded form.
class KeyedData {
 public:
  enum class Form { Text, Coded };
  explicit KeyedData(Form form);

  bool coded() const { return form_ == Form::Coded; }

  // A key with the size that the coded form declares for it.
  KeyedData& Key(std::string_view name, int16_t code, uint32_t size = 0);
  KeyedData& UInt(uint32_t value);
  KeyedData& Bool(bool value);
  KeyedData& Real(double value);
  // Packed six bits to a character in the text form, raw in the coded form.
  KeyedData& Raw(std::string_view bytes);
  // The key, the byte count in the text form, then the bytes.
  KeyedData& String(std::string_view name, int16_t code, std::string_view bytes);
  KeyedData& Points(std::string_view name, int16_t code, const std::vector<AnnPointD>& points);
  // Bytes as they stand, in either form.
  KeyedData& Verbatim(std::string_view bytes);

  KeyedData& BeginObject(uint32_t type);
  KeyedData& EndObject();
  KeyedData& BlockBegin();
  KeyedData& BlockEnd();
  KeyedData& End();

  const std::string& str() const { return data_; }
  operator std::string_view() const { return data_; }

 private:
  void Line(std::string_view text);
  template <typename T>
  void Binary(T value);

  Form form_;
  std::string data_;
};

// A locked redaction with the pixels that it was burnt over, and a text pointer with handle options, menu
// bits and rich text: the keys whose values are blocks of their own.
void AddObjectsWithBlocks(KeyedData& data);

// The six printable characters that hold three bytes, as the text form packs them.
std::string Packed(std::string_view bytes);

// Wang marks: the header, then blocks. Little-endian throughout.
class WangData {
 public:
  explicit WangData(bool narrow = false);

  struct Mark {
    uint32_t Type = 5;
    RECT Bounds{10, 20, 110, 70};
    COLORREF Color1 = RGB(255, 0, 0);
    COLORREF Color2 = RGB(255, 255, 255);
    uint32_t Highlighting = 0;
    int32_t FontHeight = 0;
    std::string Face;
  };
  WangData& Add(const Mark& mark);
  // Of the current mark; the 16-bit layout adds four bytes to the header.
  WangData& Named(std::string_view name, std::string_view data, uint32_t declared);
  WangData& Named(std::string_view name, std::string_view data) {
    return Named(name, data, static_cast<uint32_t>(data.size()));
  }
  WangData& Index(uint32_t index);
  // "OiAnoDat" of a line: the counts, then each point as offsets.
  WangData& LinePoints(const std::vector<POINT>& offsets);
  WangData& Word(uint32_t value);

  const std::string& str() const { return data_; }
  operator std::string_view() const { return data_; }

 private:
  template <typename T>
  void Put(T value);
  void PutWord(uint32_t value);  // 16 or 32 bits, by the layout.

  bool narrow_;
  std::string data_;
};

// Reads a little-endian value out of saved data.
uint32_t U32At(std::string_view data, size_t offset);
int32_t I32At(std::string_view data, size_t offset);

}  // namespace zkann::test
