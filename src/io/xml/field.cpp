// The forms of single values.
#include "io/xml/field.h"

#include "io/plain_numbers.h"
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
// with nothing around them. They are read here from the value as it stands: the general readers trim the text
// first and take it through their own forms, which costs about as much as the reading itself, for hundreds of
// thousands of numbers a page. Whatever this passes over, they read.
template <typename AtEnd>
std::optional<uint32_t> PlainUnsigned(const char* value, AtEnd atEnd) {
  if (!atEnd(value) && LowerCase(*value) == 'x') return plain::Hexadecimal(value + 1, atEnd);
  return plain::Unsigned(value, atEnd);
}

std::optional<uint32_t> PlainUnsigned(std::string_view text) {
  return PlainUnsigned(text.data(), plain::EndsAt{text.data() + text.size()});
}

}  // namespace

// The count of a list stands between its items' lines, with the line breaks and indentation around it.
bool Read(const Input& in, uint32_t& number) {
  if (Take(PlainUnsigned(in.Value, plain::ZeroEnded{}), number)) return true;
  const std::string_view text = in.Text();
  return Take(PlainUnsigned(text), number) || Take(AnnXmlParseUInt(text.substr(0, kMaxNumberSize)), number);
}

// An attribute is not cut: with its six decimals, a large number is a long one.
bool Read(const Input& in, double& number) {
  if (Take(plain::Real(in.Value, plain::ZeroEnded{}), number)) return true;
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
