// What a property is, and the one reader and the one writer of all properties.
#pragma once

#include <string_view>
#include <type_traits>

#include "geometry/finite.h"
#include "model/events.h"
#include "model/object_fwd.h"
#include "model/texts.h"
#include "model/walk.h"

namespace zkann {

// Where a property's value is kept.
template <typename T>
struct FieldAccess {
  template <typename Select>
  constexpr explicit FieldAccess(Select)
      : Read([](const AnnObjectRecord& object) -> const T& { return Select{}(object); }),
        Write([](AnnObjectRecord& object) -> T& { return Select{}(object); }) {}

  const T& (*Read)(const AnnObjectRecord&);
  T& (*Write)(AnnObjectRecord&);
};

template <auto kMember>
struct SelectMember {
  template <typename Record>
  auto& operator()(Record& object) const {
    return Owner(object, kMember).*kMember;
  }

 private:
  template <typename Record, typename T>
  static auto& Owner(Record& object, T ObjectValues::*) {
    return object;
  }
  // Reading never makes the part; writing does.
  template <typename Record, typename T, IsRecordPart Part>
  static auto& Owner(Record& object, T Part::*) {
    if constexpr (std::is_const_v<Record>) {
      return PartOf<Part>::Read(object);
    } else {
      return PartOf<Part>::Edit(object);
    }
  }
  template <typename Record, typename T>
  static auto& Owner(Record& object, T AnnAutomationArea::*) {
    return object.Automation();
  }
};

template <typename T, typename Class>
T MemberType(T Class::*);

// For a member of the record, of one of its parts, or of its automation area.
template <auto kMember>
inline constexpr FieldAccess<decltype(MemberType(kMember))> kField{SelectMember<kMember>{}};

template <typename T>
struct PropertyRules {
  // The setter's range test.
  bool (*Accepts)(const T&) = nullptr;
  // Runs before the host is asked, so that a cancel does not undo it.
  void (*Prepare)(AnnObjectRecord&, const T&) = nullptr;
  // Runs just before the value is stored, for what else goes with it. A failure leaves the old value.
  Status (*Accompany)(AnnObjectRecord&, T&) = nullptr;
  // Runs after the object has been updated.
  void (*Conclude)(AnnObjectRecord&) = nullptr;
  // Where the event's kind of value does not follow from T.
  uint32_t EventKind = ANN_VALUE_NONE;
};

inline constexpr uint32_t kNoEvent = 0;

template <typename T>
struct Property {
  constexpr Property(FieldAccess<T> field, TypeSet types, MenuItem item = kNoMenuItem,
                     uint32_t event = kNoEvent, std::type_identity_t<PropertyRules<T>> rules = {})
      : Field(field), Types(types), Item(item), EventCode(event), Rules(rules) {}

  // The same field as another operation sets it.
  constexpr Property For(TypeSet types, MenuItem item) const {
    return {Field, types, item, EventCode, Rules};
  }

  bool AppliesTo(const AnnObjectRecord& object) const { return Types.Has(object.Type); }
  // No number that is not finite is ever stored, whatever the row's own range test.
  bool Accepts(const T& value) const {
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, AnnPointD>) {
      if (!IsFinite(value)) return false;
    }
    return !Rules.Accepts || Rules.Accepts(value);
  }
  const T& Of(const AnnObjectRecord& object) const { return Field.Read(object); }

  FieldAccess<T> Field;
  TypeSet Types;
  MenuItem Item;
  uint32_t EventCode;
  PropertyRules<T> Rules;
};

// For each object of the walk: asks the host, stores the value, updates, redraws and tells the host. A cancel
// skips that object. An object without the property ends a walk that does not recurse with
// ANN_ERR_NOT_SUPPORTED.
template <typename T>
Status AnnSetProperty(AnnObjectRecord& start, const Property<T>& property, std::type_identity_t<T> value,
                      uint32_t flags, std::wstring_view users = {});

// The walk of AnnSetProperty, for values that are more than a field. `bracketed` says that the change is
// one for which ANN_EVENT_PROPERTIES may be sent around a whole tree.
Status AnnWalkProperty(AnnObjectRecord& start, TypeSet types, const Walk& walk, bool bracketed,
                       Visitor change);

// Sets several properties of one call in turn, until one fails.
class PropertySequence {
 public:
  PropertySequence(AnnObjectRecord& start, uint32_t flags) : start_(start), flags_(flags) {}

  template <typename T>
  void Set(const Property<T>& property, std::type_identity_t<T> value) {
    Take([&] { return AnnSetProperty(start_, property, std::move(value), flags_); });
  }

  template <typename T>
  void SetIf(bool wanted, const Property<T>& property, std::type_identity_t<T> value) {
    if (wanted) Set(property, std::move(value));
  }

  // A step that is not a single property, taken only while every step before it has succeeded.
  template <typename Step>
  void Take(Step&& step) {
    if (status_ == ANN_SUCCESS) status_ = step();
  }

  Status Result() const { return status_; }

 private:
  AnnObjectRecord& start_;
  uint32_t flags_;
  Status status_ = ANN_SUCCESS;
};

}  // namespace zkann
