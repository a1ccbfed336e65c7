// The forms of single values.
#include "io/xml/field.h"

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

}  // namespace

bool Read(const Input& in, uint32_t& number) {
  return Take(AnnXmlParseUInt(in.Text.substr(0, kMaxNumberSize)), number);
}

// An attribute is not cut: with its six decimals, a large number is a long one.
bool Read(const Input& in, double& number) {
  return Take(ParseReal(in.Node ? in.Text.substr(0, kMaxNumberSize) : in.Text), number);
}

bool Read(const Input& in, std::wstring& text) {
  text = AnnXmlUnescape(in.Text);
  return true;
}

pugi::xml_node FindChild(pugi::xml_node parent, std::string_view name) {
  return parent.find_child([name](pugi::xml_node child) { return IsElement(child, name); });
}

void WritePair(Writer& out, const AnnPointD& pair) { WriteAttributes(out, kPairFields, pair); }

bool ReadPair(const Input& in, AnnPointD& pair) { return ReadAttributes(in, kPairFields, pair); }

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
  return unescape(in.Text, version);
}

std::optional<std::wstring> ReadVersionedText(const Input& in) { return ReadVersioned(in, AnnXmlUnescape); }

std::optional<std::string> ReadVersionedBytes(const Input& in) {
  return ReadVersioned(in, AnnXmlUnescapeBytes);
}

}  // namespace zkann::xml
