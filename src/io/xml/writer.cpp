// The XML writer, and the forms of its numbers.
#include "io/xml/writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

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

}  // namespace

Writer::Writer() : buffer_(kFirstCapacity) { Put(kUtf8Bom); }

void Writer::Grow(size_t more) { buffer_.resize(buffer_.size() + std::max(buffer_.size(), more)); }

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
    Verbatim(NumberText{number, std::chars_format::fixed, kAttributeDecimals}.View());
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
  buffer_.resize(size_);
  result = std::move(buffer_);
  return ANN_SUCCESS;
}

}  // namespace zkann::xml
