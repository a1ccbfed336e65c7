// One row for each element or attribute, from which it is both written and read.
#pragma once

#include <concepts>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>

#include "io/loaded_object.h"
#include "io/xml/values.h"
#include "io/xml/writer.h"

namespace zkann::xml {

// What reading one object needs to know, and finds out, beside the object itself.
struct ReadState {
  UINT CodePage = CP_UTF8;  // Of the document's bytes.
  uint32_t Father = 0;
  // The Pen element outranks the plain elements that otherwise fill the extended pen.
  bool PenHasWidth = false;
  bool PenHasColor = false;
  bool PenHasDashStyle = false;
};

// An element, or without a node an attribute.
struct Input {
  // Measured only when asked for: most values are numbers, which are read from the zero-ended value itself.
  std::string_view Text() const { return Trimmed(ViewOf(Value)); }

  pugi::xml_node Node;
  const char* Value;  // Zero-ended, as the document holds it.
  ReadState& State;
};

inline Input ElementInput(pugi::xml_node element, ReadState& state) {
  return {element, element.child_value(), state};
}

inline Input AttributeInput(pugi::xml_attribute attribute, ReadState& state) {
  return {{}, attribute.value(), state};
}

// Each answers false, and leaves the value alone, when the text does not parse.
bool Read(const Input& in, uint32_t& number);
bool Read(const Input& in, double& number);
bool Read(const Input& in, std::wstring& text);

// Flags, colours and signed numbers.
template <std::integral T>
bool Read(const Input& in, T& value) {
  uint32_t number = 0;
  if (!Read(in, number)) return false;
  value = static_cast<T>(number);
  return true;
}

template <typename T>
bool Read(const Input& in, std::optional<T>& value) {
  return Read(in, value.emplace());
}

// An absent attribute leaves the value alone too, but is no fault.
template <typename T>
bool ReadAttribute(const Input& in, std::string_view name, T& value) {
  for (pugi::xml_attribute attribute = in.Node.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    if (EqualCaseless(attribute.name(), name)) return Read(AttributeInput(attribute, in.State), value);
  }
  return true;
}

// Both take the name in any case.
inline bool IsElement(pugi::xml_node node, std::string_view name) {
  return node.type() == pugi::node_element && EqualCaseless(node.name(), name);
}
pugi::xml_node FindChild(pugi::xml_node parent, std::string_view name);

template <typename Owner>
struct Field {
  constexpr Field For(TypeSet types) const { return {Name, Write, Read, When, types}; }
  constexpr Field If(bool (*when)(const Owner&)) const { return {Name, Write, Read, when, Types}; }
  constexpr Field ReadBy(bool (*read)(const Input&, Owner&)) const {
    return {Name, Write, read, When, Types};
  }
  constexpr Field ReadOnly() const { return {Name, nullptr, Read, When, Types}; }

  bool IsWritten(const Owner& owner) const { return Write && (!When || When(owner)); }

  std::string_view Name;
  // Fills the element or attribute, which is open.
  void (*Write)(Writer&, const Owner&);
  bool (*Read)(const Input&, Owner&);
  bool (*When)(const Owner&) = nullptr;
  // Of the elements directly in an Object: the types that write it. Any type reads it.
  TypeSet Types = kAllTypes;
};

using ObjectField = Field<AnnObjectRecord>;

template <typename Owner>
using Fields = std::span<const Field<std::type_identity_t<Owner>>>;

// How a number is written, where its type does not tell.
enum class Form { ByType, Flag, Hex };

template <Form kForm, typename T>
void WriteAs(Writer& out, const T& value) {
  if constexpr (kForm == Form::Hex) {
    out.Hex(value);
  } else if constexpr (kForm == Form::Flag) {
    out.Value(value != 0);
  } else {
    out.Value(value);
  }
}

template <typename T, typename Owner>
Owner OwnerOf(T Owner::*);
// An object's values are read and written on its record, whichever part of it holds them.
template <typename T>
AnnObjectRecord OwnerOf(T ObjectValues::*);
template <typename T, IsRecordPart Part>
AnnObjectRecord OwnerOf(T Part::*);

// A plain member of any record.
template <auto kMember, Form kForm = Form::ByType>
constexpr auto Member(std::string_view name) {
  using Owner = decltype(OwnerOf(kMember));
  return Field<Owner>{name,
                      [](Writer& out, const Owner& owner) { WriteAs<kForm>(out, FieldOf<kMember>(owner)); },
                      [](const Input& in, Owner& owner) {
                        auto& field = FieldOf<kMember>(owner);
                        if (!Read(in, field)) return false;
                        if constexpr (kForm == Form::Flag) field = field != 0;
                        return true;
                      }};
}

template <typename T>
bool ReadProperty(const Input& in, AnnObjectRecord& object, const Property<T>& property) {
  T value{};
  if (!Read(in, value)) return false;
  LoadValue(object, property, std::move(value));
  return true;
}

// A row of the property table, with its types and its range.
template <const auto& kProperty, Form kForm = Form::ByType>
constexpr ObjectField Stored(std::string_view name) {
  return {name, [](Writer& out, const AnnObjectRecord& object) { WriteAs<kForm>(out, kProperty.Of(object)); },
          [](const Input& in, AnnObjectRecord& object) { return ReadProperty(in, object, kProperty); },
          nullptr, kProperty.Types};
}

// The element that a row of the property list gives its property; naming one for a row that gives none fails
// to compile.
template <const auto& kProperty>
constexpr ObjectField ElementOf() = delete;

#define ZKANN_XML_ELEMENT(name, form, text)    \
  template <>                                  \
  constexpr ObjectField ElementOf<k##name>() { \
    return Stored<k##name, Form::form>(text);  \
  }
#define ZKANN_PROPERTY(name, field, types, item, event, rules, exports, key, element) \
  ZKANN_COLUMN(name, element)
#include "core/property_list.inc"
#undef ZKANN_PROPERTY
#undef ZKANN_XML_ELEMENT

template <typename Owner>
void WriteElement(Writer& out, const Field<Owner>& field, const Owner& owner) {
  if (!field.IsWritten(owner)) return;
  out.Open(field.Name);
  field.Write(out, owner);
  out.Close(field.Name);
}

template <typename Owner>
void WriteElements(Writer& out, Fields<Owner> fields, const Owner& owner) {
  for (const Field<Owner>& field : fields) WriteElement(out, field, owner);
}

template <typename Owner>
void WriteAttributes(Writer& out, Fields<Owner> fields, const Owner& owner) {
  for (const Field<Owner>& field : fields) {
    if (!field.IsWritten(owner)) continue;
    out.OpenAttribute(field.Name);
    field.Write(out, owner);
    out.CloseAttribute();
  }
}

// Files keep the order of the table, so each search starts where the last one ended.
template <typename Owner>
class FieldFinder {
 public:
  explicit FieldFinder(Fields<Owner> fields) : fields_{fields} {}

  const Field<Owner>* Find(const char* name) {
    for (size_t left = fields_.size(); left > 0; --left) {
      const Field<Owner>& field = fields_[next_];
      if (++next_ == fields_.size()) next_ = 0;
      if (EqualCaseless(name, field.Name)) return &field;
    }
    return nullptr;
  }

 private:
  Fields<Owner> fields_;
  size_t next_ = 0;
};

// Both match names in any case and pass over those that they do not know.

template <typename Owner>
bool ReadElements(const Input& in, Fields<Owner> fields, Owner& owner) {
  FieldFinder<Owner> finder{fields};
  for (pugi::xml_node child = in.Node.first_child(); child; child = child.next_sibling()) {
    const Field<Owner>* field = child.type() == pugi::node_element ? finder.Find(child.name()) : nullptr;
    if (field && !field->Read(ElementInput(child, in.State), owner)) return false;
  }
  return true;
}

template <typename Owner>
bool ReadAttributes(const Input& in, Fields<Owner> fields, Owner& owner) {
  FieldFinder<Owner> finder{fields};
  for (pugi::xml_attribute attribute = in.Node.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    const Field<Owner>* field = finder.Find(attribute.name());
    if (field && !field->Read(AttributeInput(attribute, in.State), owner)) return false;
  }
  return true;
}

// An element that holds a table's rows as its children, or as its attributes.

template <const auto& kFields>
constexpr ObjectField ElementGroup(std::string_view name) {
  return {name, [](Writer& out, const AnnObjectRecord& object) { WriteElements(out, kFields, object); },
          [](const Input& in, AnnObjectRecord& object) { return ReadElements(in, kFields, object); }};
}

template <const auto& kFields>
constexpr ObjectField AttributeGroup(std::string_view name) {
  return {name, [](Writer& out, const AnnObjectRecord& object) { WriteAttributes(out, kFields, object); },
          [](const Input& in, AnnObjectRecord& object) { return ReadAttributes(in, kFields, object); }};
}

// X and Y; a missing one leaves its value alone.
void WritePair(Writer& out, const AnnPointD& pair);
bool ReadPair(const Input& in, AnnPointD& pair);

struct Color {
  COLORREF Value = 0;
  std::optional<uint32_t> Alpha = {};
};

void WriteColor(Writer& out, const Color& color);
std::optional<Color> ReadColor(const Input& in);

// A text whose Version attribute tells the form of its entities.
void WriteVersionedText(Writer& out, std::wstring_view text);
std::optional<std::wstring> ReadVersionedText(const Input& in);
std::optional<std::string> ReadVersionedBytes(const Input& in);

}  // namespace zkann::xml
