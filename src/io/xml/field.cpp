// The forms of single values.
#include "io/xml/field.h"

#include <array>

#include "io/stored_numbers.h"
#include "platform/kernel/strings.h"

namespace zkann::xml {
namespace {

constexpr size_t kMaxNumberSize = 39;
constexpr std::string_view kAlphaName = "Alpha";
constexpr std::string_view kVersionName = "Version";

constexpr Field<AnnPointD> kPairFields[] = {Member<&AnnPointD::x>("X"), Member<&AnnPointD::y>("Y")};

template <typename T>
bool Take(const std::optional<T>& parsed, T& value) {
  if (parsed) value = *parsed;
  return parsed.has_value();
}

// Nearly every number of a document is a few decimal digits, or a colour's few hexadecimal ones after "x",
// with nothing around them. They are read here straight from the value, which ends where they do: the
// general readers measure and trim the text first, take it through memory and answer through memory, and
// each of those steps costs about as much as the reading itself, for hundreds of thousands of numbers a page.
// Whatever this passes over, they read.
constexpr size_t kMostPlainDigits = 9;  // Below 2^32.
constexpr size_t kMostHexDigits = 8;
constexpr int kHexDigitBits = 4;
constexpr int kFirstLetterDigit = 10;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  const char lower = LowerCase(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + kFirstLetterDigit : -1;
}

bool ReadPlainUnsigned(const char* text, uint32_t& number) {
  uint32_t value = 0;
  const char* c = text;
  if (LowerCase(*c) == 'x') {
    const char* first = ++c;
    for (int digit; (digit = HexDigitValue(*c)) >= 0; ++c) {
      value = value << kHexDigitBits | static_cast<uint32_t>(digit);
    }
    if (c == first || static_cast<size_t>(c - first) > kMostHexDigits) return false;
  } else {
    for (; IsDigit(*c); ++c) value = value * kDecimal + static_cast<uint32_t>(*c - '0');
    if (c == text || static_cast<size_t>(c - text) > kMostPlainDigits) return false;
  }
  if (*c != '\0') return false;
  number = value;
  return true;
}

// Digits with perhaps a minus and a point, both sides of which have digits. Below 10^15, the digits and the
// power of ten are both exact doubles, so that their quotient is the correctly rounded number.
constexpr size_t kExactDigits = 15;
constexpr std::array<double, kExactDigits + 1> kExactPowersOfTen = [] {
  std::array<double, kExactDigits + 1> powers{};
  double power = 1;
  for (double& each : powers) {
    each = power;
    power *= kDecimal;
  }
  return powers;
}();

bool ReadPlainReal(const char* text, double& number) {
  const bool negative = *text == '-';
  const char* c = negative ? text + 1 : text;
  const char* first = c;
  uint64_t digits = 0;
  for (; IsDigit(*c); ++c) digits = digits * kDecimal + static_cast<uint64_t>(*c - '0');
  const auto whole = static_cast<size_t>(c - first);
  size_t decimals = 0;
  if (*c == '.') {
    const char* firstDecimal = ++c;
    for (; IsDigit(*c); ++c) digits = digits * kDecimal + static_cast<uint64_t>(*c - '0');
    decimals = static_cast<size_t>(c - firstDecimal);
    if (decimals == 0) return false;
  }
  // Unsigned digits past the exact ones may wrap around, but are then not taken.
  if (*c != '\0' || whole == 0 || whole + decimals > kExactDigits) return false;
  const double value = static_cast<double>(digits) / kExactPowersOfTen[decimals];
  number = negative ? -value : value;
  return true;
}

}  // namespace

bool Read(const Input& in, uint32_t& number) {
  return ReadPlainUnsigned(in.Value, number) ||
         Take(AnnXmlParseUInt(in.Text().substr(0, kMaxNumberSize)), number);
}

// An attribute is not cut: with its six decimals, a large number is a long one.
bool Read(const Input& in, double& number) {
  if (ReadPlainReal(in.Value, number)) return true;
  const std::string_view text = in.Text();
  return Take(ParseReal(in.Node ? text.substr(0, kMaxNumberSize) : text), number);
}

bool Read(const Input& in, std::wstring& text) {
  text = AnnXmlUnescape(in.Text());
  return true;
}

pugi::xml_node FindChild(pugi::xml_node parent, std::string_view name) {
  return parent.find_child([name](pugi::xml_node child) { return IsElement(child, name); });
}

void WritePair(Writer& out, const AnnPointD& pair) { WriteAttributes(out, kPairFields, pair); }

// Pairs come by the thousand, so their two attributes are told apart here rather than through the table.
bool ReadPair(const Input& in, AnnPointD& pair) {
  for (pugi::xml_attribute attribute = in.Node.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    const char* name = attribute.name();
    double* axis = EqualCaseless(name, kPairFields[0].Name)   ? &pair.x
                   : EqualCaseless(name, kPairFields[1].Name) ? &pair.y
                                                              : nullptr;
    if (axis && !Read(AttributeInput(attribute, in.State), *axis)) return false;
  }
  return true;
}

void WriteColor(Writer& out, const Color& color) {
  if (color.Alpha) out.Attribute(kAlphaName, *color.Alpha);
  out.Hex(color.Value);
}

std::optional<Color> ReadColor(const Input& in) {
  Color color;
  if (!Read(in, color.Value) || !ReadAttribute(in, kAlphaName, color.Alpha)) return std::nullopt;
  return color;
}

void WriteVersionedText(Writer& out, std::wstring_view text) {
  out.Attribute(kVersionName, kCurrentVersion);
  out.Verbatim(AnnXmlEscape(text));
}

template <typename Plain>
std::optional<Plain> ReadVersioned(const Input& in, Plain (*unescape)(std::string_view, uint32_t)) {
  uint32_t version = 0;
  if (!ReadAttribute(in, kVersionName, version)) return std::nullopt;
  return unescape(in.Text(), version);
}

std::optional<std::wstring> ReadVersionedText(const Input& in) { return ReadVersioned(in, AnnXmlUnescape); }

std::optional<std::string> ReadVersionedBytes(const Input& in) {
  return ReadVersioned(in, AnnXmlUnescapeBytes);
}

}  // namespace zkann::xml
