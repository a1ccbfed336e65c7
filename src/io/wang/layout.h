// The published layout of annotation marks in a TIFF tag: a header, then blocks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/kernel/bytes.h"

namespace zkann::wang {

inline constexpr uint32_t kLayout16 = 0;
inline constexpr uint32_t kLayout32 = 1;
inline constexpr size_t kHeaderSize = 8;

enum BlockType : uint32_t { kDefaultNamedBlock = 2, kMarkBlock = 5, kNamedBlock = 6 };

inline constexpr uint32_t kAttributesSize32 = 164;
inline constexpr uint32_t kAttributesSize16 = 138;
inline constexpr uint32_t kNameFieldSize = 12;  // The name and the data length that follows it.
inline constexpr size_t kNameSize = 8;
inline constexpr size_t kFaceSize = 32;  // With the zero byte that ends the face.
inline constexpr uint8_t kOldCharSet = 1;
// Font heights are in points of the image's resolution.
inline constexpr double kPointsPerInch = 72;

enum MarkType : uint32_t {
  kImageEmbedded = 1,
  kImageReference = 2,
  kStraightLine = 3,
  kFreehandLine = 4,
  kHollowRectangle = 5,
  kFilledRectangle = 6,
  kTypedText = 7,
  kTextFromFile = 8,
  kTextStamp = 9,
  kAttachANote = 10,
  kForm = 12,
};

inline constexpr std::string_view kGroupBlock = "OiGroup";
inline constexpr std::string_view kIndexBlock = "OiIndex";
inline constexpr std::string_view kMarkDataBlock = "OiAnoDat";
inline constexpr std::string_view kDibBlock = "OiDIB";
inline constexpr std::string_view kOldDibBlock = "OiDib";
inline constexpr std::string_view kFileNameBlock = "OiFilNam";
inline constexpr std::string_view kTextBlock = "OiAnText";
inline constexpr std::string_view kPrivateBlock = "ZorvDat";
inline constexpr std::string_view kCodedPrivateBlock = "ZorvDAT";

inline constexpr std::string_view kUntitledGroup{"[Untitled]", 11};  // With its zero byte.
inline constexpr uint32_t kUnitScale = 1000;

// Colours are stored blue, green, red, 0.
using StoredColor = std::array<uint8_t, 4>;

struct StoredFont {
  int32_t Height = 0;
  int32_t Width = 0;
  int32_t Escapement = 0;
  int32_t Orientation = 0;
  int32_t Weight = 0;
  uint8_t Italic = 0;
  uint8_t Underline = 0;
  uint8_t StrikeOut = 0;
  uint8_t CharSet = 0;
  uint8_t OutPrecision = 0;
  uint8_t ClipPrecision = 0;
  uint8_t Quality = 0;
  uint8_t PitchAndFamily = 0;
  std::array<char, kFaceSize> Face{};
};

// The mark's attribute record, as the 32-bit layout holds it; the 16-bit layout is widened into it.
struct MarkAttributes {
  uint32_t Type = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  StoredColor Color1{};
  StoredColor Color2{};
  uint32_t Highlighting = 0;
  uint32_t Transparent = 0;
  uint32_t LineSize = 0;
  uint32_t StartPoint = 0;
  uint32_t EndPoint = 0;
  StoredFont Font;
  uint32_t Minimizable = 0;
  uint32_t Time = 0;
  uint32_t Visible = 0;
  uint32_t Permissions = 0;
};

// Little-endian fields, one after another.
class FieldWriter {
 public:
  explicit FieldWriter(Bytes& out) : out_{out} {}

  template <typename T>
  FieldWriter& Put(T value) {
    static_assert(std::is_integral_v<T>);
    for (size_t i = 0; i < sizeof(T); ++i) out_.push_back(static_cast<uint8_t>(uint64_t(value) >> (8 * i)));
    return *this;
  }
  FieldWriter& Put(ByteView bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  FieldWriter& Zeros(size_t count) {
    out_.insert(out_.end(), count, 0);
    return *this;
  }

 private:
  Bytes& out_;
};

// Reads within its bytes; once a read falls short, every later one does too.
class FieldReader {
 public:
  explicit FieldReader(ByteView data) : data_{data} {}

  template <typename T>
  bool Get(T& value) {
    static_assert(std::is_integral_v<T>);
    if (!Has(sizeof(T))) return Fail();
    std::make_unsigned_t<T> bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
      bits |= static_cast<decltype(bits)>(data_[position_ + i]) << (8 * i);
    value = static_cast<T>(bits);
    position_ += sizeof(T);
    return true;
  }
  // A 16-bit field widened: with its sign when T is signed.
  template <typename T>
  bool GetNarrow(T& value) {
    std::conditional_t<std::is_signed_v<T>, int16_t, uint16_t> narrow = 0;
    if (!Get(narrow)) return false;
    value = narrow;
    return true;
  }
  template <size_t N>
  bool Get(std::array<uint8_t, N>& bytes) {
    return Take(bytes.data(), N);
  }
  template <size_t N>
  bool Get(std::array<char, N>& bytes) {
    return Take(bytes.data(), N);
  }
  bool Skip(size_t count) {
    if (!Has(count)) return Fail();
    position_ += count;
    return true;
  }
  ByteView Rest() const { return data_.subspan(position_); }

  bool ok() const { return ok_; }
  size_t Position() const { return position_; }
  size_t Remaining() const { return data_.size() - position_; }

 private:
  bool Has(size_t count) const { return ok_ && count <= Remaining(); }
  bool Fail() { return ok_ = false; }
  bool Take(void* to, size_t count) {
    if (!Has(count)) return Fail();
    std::memcpy(to, data_.data() + position_, count);
    position_ += count;
    return true;
  }

  ByteView data_;
  size_t position_ = 0;
  bool ok_ = true;
};

// False when the record is short.
bool ReadAttributes32(FieldReader& in, MarkAttributes& attributes);
bool ReadAttributes16(FieldReader& in, MarkAttributes& attributes);
void WriteAttributes(FieldWriter& out, const MarkAttributes& attributes);

}  // namespace zkann::wang
