// The XML writer, and the forms of its numbers.
#include "io/xml/writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>

#include "io/stored_numbers.h"
#include "io/stored_text.h"
#include "io/xml/base64.h"
#include "io/xml/values.h"
#include "platform/kernel/strings.h"

namespace zkann::xml {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kFirstCapacity = 4096;
constexpr int kAttributeDecimals = 6;
constexpr int kElementDigits = 9;

// Deeper than any tree that can be saved. Without a limit, rewriting a file of nothing but nested elements
// would take the square of its size.
constexpr size_t kMaxIndent = 272;
constexpr auto kLineEndAndIndent = [] {
  std::array<char, kLineEnd.size() + kMaxIndent> text{};
  text.fill('\t');
  std::ranges::copy(kLineEnd, text.begin());
  return text;
}();

class NumberText {
 public:
  template <typename... Arguments>
  explicit NumberText(Arguments... arguments)
      : end_{std::to_chars(digits_, std::end(digits_), arguments...).ptr} {}

  std::string_view View() const { return {digits_, end_}; }

  std::string_view InCapitals() {
    for (char* c = digits_; c != end_; ++c) {
      if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
    }
    return View();
  }

 private:
  char digits_[std::numeric_limits<double>::max_exponent10 + kAttributeDecimals + sizeof "-0."];
  char* end_;
};

// The six decimals of attributes, for numbers below 2^32: nearly every number in a document is one, and the
// general conversion takes several times as long. Exact, and rounded half to even as std::to_chars rounds.
struct Wide {
  uint64_t High;
  uint64_t Low;

  auto operator<=>(const Wide&) const = default;
};

constexpr uint64_t kMillion = 1000000;
constexpr uint32_t kMillionOverPowerOfTwo = 15625;  // A millionth is this over 2^6.
constexpr int kMillionTwos = 6;
constexpr int kFractionBits = 52;
constexpr int kExponentBits = 11;
// A number is its mantissa over 2^(kExponentBias - exponent), the fraction's bits counted in.
constexpr int kExponentBias = 1075;
constexpr int kWordBits = 64;
constexpr int kHalfWordBits = 32;
constexpr uint64_t kHalfWordMask = 0xFFFFFFFF;
// Past this, the mantissa times 15625 (below 2^67) is less than half of the divisor.
constexpr int kShiftToNothing = 70;
constexpr double kFastFixedLimit = 4294967296.0;

constexpr uint64_t LowBits(int count) { return (uint64_t{1} << count) - 1; }

Wide MultiplyBySmall(uint64_t value, uint32_t factor) {
  const uint64_t low = (value & kHalfWordMask) * factor;
  const uint64_t high = (value >> kHalfWordBits) * factor + (low >> kHalfWordBits);
  return {high >> kHalfWordBits, high << kHalfWordBits | (low & kHalfWordMask)};
}

// `value` over 2^shift, rounded half to even; 15 <= shift < kShiftToNothing.
uint64_t RoundedQuotient(Wide value, int shift) {
  uint64_t quotient = 0;
  Wide rest{};
  Wide half{};
  if (shift < kWordBits) {
    quotient = value.Low >> shift | value.High << (kWordBits - shift);
    rest = {0, value.Low & LowBits(shift)};
    half = {0, uint64_t{1} << (shift - 1)};
  } else {
    quotient = value.High >> (shift - kWordBits);
    rest = {value.High & LowBits(shift - kWordBits), value.Low};
    half = shift > kWordBits ? Wide{uint64_t{1} << (shift - kWordBits - 1), 0}
                             : Wide{0, uint64_t{1} << (kWordBits - 1)};
  }
  return rest > half || (rest == half && (quotient & 1)) ? quotient + 1 : quotient;
}

// The number times a million, rounded; the number is finite and below kFastFixedLimit in magnitude.
uint64_t Millionths(double number) {
  const auto bits = std::bit_cast<uint64_t>(number);
  const auto exponent = static_cast<int>(bits >> kFractionBits & LowBits(kExponentBits));
  const uint64_t fraction = bits & LowBits(kFractionBits);
  const uint64_t mantissa = exponent ? fraction | uint64_t{1} << kFractionBits : fraction;
  const int shift = kExponentBias - std::max(exponent, 1) - kMillionTwos;
  if (shift >= kShiftToNothing) return 0;
  return RoundedQuotient(MultiplyBySmall(mantissa, kMillionOverPowerOfTwo), shift);
}

char* WriteFixed(char* out, char* last, double number) {
  if (!(std::abs(number) < kFastFixedLimit)) {
    return std::to_chars(out, last, number, std::chars_format::fixed, kAttributeDecimals).ptr;
  }
  uint64_t millionths = Millionths(number);
  if (std::signbit(number)) *out++ = '-';
  out = std::to_chars(out, last, millionths / kMillion).ptr;
  *out++ = '.';
  millionths %= kMillion;
  for (int digit = kAttributeDecimals - 1; digit >= 0; --digit, millionths /= kDecimal) {
    out[digit] = static_cast<char>('0' + millionths % kDecimal);
  }
  return out + kAttributeDecimals;
}

}  // namespace

Writer::Writer(Into into) : into_{into} { Put(kUtf8Bom); }

void Writer::Grow(size_t more) {
  const size_t capacity = std::max(kFirstCapacity, capacity_ + std::max(capacity_, more));
  if (into_ == Into::Block) {
    data_ = block_.Resize(size_, capacity);
  } else {
    bytes_.resize(capacity);
    data_ = bytes_.data();
  }
  capacity_ = capacity;
}

void Writer::Reserve(size_t more) {
  if (into_ != Into::Block || more <= capacity_ - size_) return;
  try {
    Grow(more);
  } catch (const std::bad_alloc&) {
    // Growing as the bytes come may still find room.
  }
}

void Writer::BreakLine() { Put({kLineEndAndIndent.data(), kLineEnd.size() + std::min(depth_, kMaxIndent)}); }

void Writer::NewLine() {
  if (place_ == Place::StartTag) Put(">");
  if (size_ > kUtf8Bom.size()) BreakLine();
  place_ = Place::Children;
}

void Writer::Line(std::initializer_list<std::string_view> parts) {
  NewLine();
  for (const std::string_view part : parts) Verbatim(part);
}

void Writer::Open(std::string_view name) {
  NewLine();
  Put("<");
  Put(name);
  ++depth_;
  place_ = Place::StartTag;
}

void Writer::Close(std::string_view name) {
  --depth_;
  if (place_ == Place::StartTag) {
    Put("/>");
  } else {
    if (place_ == Place::Children) BreakLine();
    Put("</");
    Put(name);
    Put(">");
  }
  place_ = Place::Children;
}

void Writer::OpenAttribute(std::string_view name, char quote) {
  quote_ = quote;
  Put(" ");
  Put(name);
  Put("=");
  Put({&quote_, 1});
  place_ = Place::Attribute;
}

void Writer::CloseAttribute() {
  Put({&quote_, 1});
  place_ = Place::StartTag;
}

void Writer::Verbatim(std::string_view text) {
  if (text.empty()) return;
  if (place_ == Place::StartTag) {
    Put(">");
    place_ = Place::Text;
  }
  Put(text);
}

void Writer::Value(uint32_t number) {
  const int64_t value = place_ == Place::Attribute ? int64_t{static_cast<int32_t>(number)} : int64_t{number};
  Verbatim(NumberText{value}.View());
}

void Writer::Value(double number) {
  if (!std::isfinite(number)) return Fail();
  if (place_ == Place::Attribute) {
    char digits[std::numeric_limits<double>::max_exponent10 + kAttributeDecimals + sizeof "-0."];
    Verbatim({digits, WriteFixed(digits, std::end(digits), number)});
  } else {
    Verbatim(NumberText{number, std::chars_format::general, kElementDigits}.InCapitals());
  }
}

void Writer::Value(std::wstring_view text) { Verbatim(AnnXmlEscape(text)); }

void Writer::Hex(uint32_t number) {
  Verbatim("x");
  Verbatim(NumberText{number, kHexadecimal}.InCapitals());
}

void Writer::Base64(ByteView bytes) { Verbatim(Base64Encode(bytes)); }

Status Writer::Finish(Bytes& result) {
  if (failed_) return ANN_ERR_INVALID_PARAMETER;
  Put(kLineEnd);
  Put(kLineEnd);
  if (into_ == Into::Block) {
    result.assign(data_, data_ + size_);
    return ANN_SUCCESS;
  }
  bytes_.resize(size_);
  result = std::move(bytes_);
  return ANN_SUCCESS;
}

Status Writer::Finish(GlobalBlock& result, size_t& size) {
  if (failed_) return ANN_ERR_INVALID_PARAMETER;
  Put(kLineEnd);
  Put(kLineEnd);
  size = size_;
  result = block_.Release(size_);
  return ANN_SUCCESS;
}

}  // namespace zkann::xml
