// Writers of the older formats for tests, made from the layouts rather than from the readers.
#include "io/older_data.h"

#include <cstdio>
#include <cstring>

namespace zkann::test {
namespace {

// Builds test data by appending to one string, so the order of calls is the order of the bytes.
// KeyedData writes each key and value as a line of text or as binary, by the form it was made
// with; WangData writes its blocks with 16-bit or 32-bit words. Neither checks nesting, sizes or
// ranges, which lets a test write data that a reader must refuse.
constexpr size_t kPackedLine = 60;

std::string Bytes(const void* data, size_t size) { return {static_cast<const char*>(data), size}; }

}  // namespace

void AddObjectsWithBlocks(KeyedData& data) {
  data.BeginObject(ANNOBJECT_REDACT)
      .String("LOCK", 41, "\x3B\x3F")
      .Key("BITMAP", 24, 0)
      .UInt(8)
      .UInt(2)
      .UInt(2)
      .UInt(ANN_ORDER_BGR)
      .UInt(ANN_VIEW_TOP_LEFT)
      .Raw(std::string(1024, 'p'))
      .Raw(std::string("ab\0\0", 4))
      .Raw(std::string("cd\0\0", 4))
      .Points("POINTS", 36, {{1, 2}, {1, 9}, {8, 9}})
      .EndObject();
  // The declared sizes need not match what follows: 37 is 4 + 8 + 8 + 1 + 4 * 4, the handle
  // options without their leading count, while MENUSTATE declares 122 and writes 4 + 2 + 2 bytes.
  data.BeginObject(ANNOBJECT_TEXTPOINTER)
      .Points("POINTS", 36, {{1, 2}, {30, 40}, {50, 60}})
      .Key("DEFAULTHANDLEPROPS", 78, 37)
      .UInt(1)
      .UInt(3)
      .Real(1)
      .Real(2)
      .Bool(true)
      .UInt(1)
      .UInt(2)
      .UInt(3)
      .UInt(4)
      .Key("MENUSTATE", 35, 122)
      .UInt(16)
      .Raw("ab")
      .Raw("cd")
      .Key("RICH_TEXT", 86, 4)
      .UInt(3)
      .UInt(0)
      .UInt(0)
      .Raw("{x}")
      .EndObject();
}

// Three bytes become four characters, each six bits plus 0x20. A short tail of one or two bytes
// gives two or three characters, the missing bits taken as 0: "ab" is 0x61 0x62, so the sixes are
// 24, 22 and 8, and the result is "86(".
std::string Packed(std::string_view bytes) {
  std::string characters;
  const auto at = [&](size_t i) { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0; };
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint8_t b0 = at(i), b1 = at(i + 1), b2 = at(i + 2);
    const uint8_t six[] = {static_cast<uint8_t>(b0 >> 2), static_cast<uint8_t>(((b0 & 3) << 4) | (b1 >> 4)),
                           static_cast<uint8_t>(((b1 & 15) << 2) | (b2 >> 6)), static_cast<uint8_t>(b2 & 63)};
    const size_t left = bytes.size() - i;
    for (size_t c = 0; c < (left >= 3 ? 4 : left + 1); ++c) characters += static_cast<char>(six[c] + 0x20);
  }
  return characters;
}

KeyedData::KeyedData(Form form) : form_(form) { Line(coded() ? "ZKANNBEGINCODED" : "ZKANNBEGIN"); }

void KeyedData::Line(std::string_view text) {
  data_ += text;
  data_ += "\r\n";
}

// The width written is that of the argument's type, so callers must pass exactly the type that the
// layout asks for.
template <typename T>
void KeyedData::Binary(T value) {
  data_ += Bytes(&value, sizeof value);
}

// The text form carries only the name and the coded form only the code and the size, six bytes in
// all.
KeyedData& KeyedData::Key(std::string_view name, int16_t code, uint32_t size) {
  if (!coded()) {
    Line(name);
  } else {
    Binary(code);
    Binary(size);
  }
  return *this;
}

KeyedData& KeyedData::UInt(uint32_t value) {
  coded() ? Binary(value) : Line(std::to_string(value));
  return *this;
}

KeyedData& KeyedData::Bool(bool value) {
  coded() ? Binary(static_cast<uint8_t>(value)) : Line(value ? "1" : "0");
  return *this;
}

// Nine significant digits in the text form: a value with more comes back rounded there, but exact
// in the coded form.
KeyedData& KeyedData::Real(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9G", value);
  coded() ? Binary(value) : Line(text);
  return *this;
}

// Each call packs on its own and starts a new line, so two calls are not the same text as one call
// with the bytes joined. A full line of 60 characters holds 45 bytes; no bytes give no line.
KeyedData& KeyedData::Raw(std::string_view bytes) {
  if (coded()) {
    data_ += bytes;
    return *this;
  }
  const std::string characters = Packed(bytes);
  for (size_t at = 0; at < characters.size(); at += kPackedLine) Line(characters.substr(at, kPackedLine));
  return *this;
}

// The coded form has the byte count in the key already, so only the text form writes it as a
// value.
KeyedData& KeyedData::String(std::string_view name, int16_t code, std::string_view bytes) {
  Key(name, code, static_cast<uint32_t>(bytes.size()));
  if (!coded()) UInt(static_cast<uint32_t>(bytes.size()));
  return Raw(bytes);
}

// The size covers a four-byte count and two eight-byte numbers a point: 52 for three points.
KeyedData& KeyedData::Points(std::string_view name, int16_t code, const std::vector<AnnPointD>& points) {
  Key(name, code, static_cast<uint32_t>(4 + 16 * points.size())).UInt(static_cast<uint32_t>(points.size()));
  for (const AnnPointD& point : points) Real(point.x).Real(point.y);
  return *this;
}

KeyedData& KeyedData::Verbatim(std::string_view bytes) {
  data_ += bytes;
  return *this;
}

KeyedData& KeyedData::BeginObject(uint32_t type) { return Key("BEGINOBJECT", 0, 4).UInt(type); }
KeyedData& KeyedData::EndObject() { return Key("ENDOBJECT", 37); }
KeyedData& KeyedData::BlockBegin() { return Key("BLOCKBEGIN", 38); }
KeyedData& KeyedData::BlockEnd() { return Key("BLOCKEND", 39); }
KeyedData& KeyedData::End() { return Key("ZKANNEND", 40); }

WangData::WangData(bool narrow) : narrow_(narrow) {
  Put(uint32_t{0});
  Put(uint32_t{narrow ? 0u : 1u});
}

template <typename T>
void WangData::Put(T value) {
  data_ += Bytes(&value, sizeof value);
}

void WangData::PutWord(uint32_t value) { narrow_ ? Put(static_cast<uint16_t>(value)) : Put(value); }

WangData& WangData::Word(uint32_t value) {
  Put(value);
  return *this;
}

// The size declared is what follows it: 112 bytes of fixed fields and 13 words, so 112 + 26 = 138
// or 112 + 52 = 164. A field added here must change both numbers.
WangData& WangData::Add(const Mark& mark) {
  const auto color = [this](COLORREF value) {
    const uint8_t stored[] = {GetBValue(value), GetGValue(value), GetRValue(value), 0};
    data_ += Bytes(stored, sizeof stored);
  };
  Put(uint32_t{5});
  Put(uint32_t{narrow_ ? 138u : 164u});
  PutWord(mark.Type);
  for (const LONG side : {mark.Bounds.left, mark.Bounds.top, mark.Bounds.right, mark.Bounds.bottom}) {
    Put(static_cast<int32_t>(side));
  }
  color(mark.Color1);
  color(mark.Color2);
  PutWord(mark.Highlighting);
  for (int field = 0; field < 4; ++field) PutWord(0);  // Transparent, line size, start and end points.
  PutWord(static_cast<uint32_t>(mark.FontHeight));
  for (int field = 0; field < 4; ++field) PutWord(0);  // Width, escapement, orientation, weight.
  data_ += std::string(8, '\0');
  std::string face = mark.Face;
  face.resize(32);
  data_ += face;
  PutWord(0);  // Minimizable.
  Put(uint32_t{0});
  PutWord(1);  // Visible.
  Put(uint32_t{0});
  data_ += std::string(40, '\0');
  return *this;
}

// The name fills exactly eight bytes, cut or padded with zeros, so "OiAnoDat" has no terminator.
// The 12 is the name and the declared size, which may differ from the data's real length.
WangData& WangData::Named(std::string_view name, std::string_view data, uint32_t declared) {
  Put(uint32_t{6});
  Put(uint32_t{12});
  std::string stored(name);
  stored.resize(8);
  data_ += stored;
  Put(declared);
  if (narrow_) Put(uint32_t{0});
  data_ += data;
  return *this;
}

WangData& WangData::Index(uint32_t index) {
  std::string text = std::to_string(index);
  text.resize(10);
  return Named("OiIndex", text);
}

WangData& WangData::LinePoints(const std::vector<POINT>& offsets) {
  std::string data;
  // The narrow layout takes the low two bytes, which come first in little-endian memory.
  const auto word = [&](int32_t value) { narrow_ ? data += Bytes(&value, 2) : data += Bytes(&value, 4); };
  word(static_cast<int32_t>(offsets.size()));
  word(static_cast<int32_t>(offsets.size()));
  for (const POINT& offset : offsets) {
    word(offset.x);
    word(offset.y);
  }
  return Named("OiAnoDat", data);
}

// Data too short to hold the value gives 0, just as a stored 0 does. Copied with memcpy because an
// offset such as 19 is not aligned.
uint32_t U32At(std::string_view data, size_t offset) {
  uint32_t value = 0;
  if (offset + sizeof value <= data.size()) std::memcpy(&value, data.data() + offset, sizeof value);
  return value;
}

int32_t I32At(std::string_view data, size_t offset) { return static_cast<int32_t>(U32At(data, offset)); }

}  // namespace zkann::test
