// The generic setter, for each type of value that a property can have.
#include "core/property.h"

#include <optional>

#include "geometry/handles.h"
#include "geometry/multi_select.h"
#include "geometry/pixels.h"
#include "geometry/update.h"
#include "platform/display/invalidation.h"
#include "platform/kernel/bitmap_record.h"

namespace zkann {
namespace {

// An event's value, with the record that it may point to.
class EventValue : Pinned {
 public:
  explicit EventValue(bool flag) : Kind(ANN_VALUE_BOOL), Value{.Number = flag} {}
  explicit EventValue(uint32_t number) : Kind(ANN_VALUE_ENUM), Value{.Number = number} {}
  explicit EventValue(int32_t number) : Kind(ANN_VALUE_INT), Value{.Number = static_cast<uint32_t>(number)} {}
  explicit EventValue(COLORREF color) : Kind(ANN_VALUE_COLOR), Value{.Number = color} {}
  explicit EventValue(double number) : Kind(ANN_VALUE_DOUBLE), Value{.Double = number} {}
  // The event borrows the characters of the caller's string, so that string must outlive this
  // object and must not be changed or moved from meanwhile.
  explicit EventValue(const std::wstring& text) : Kind(ANN_VALUE_STRING), Value{.String = text.c_str()} {}
  explicit EventValue(AnnPointD point) : Kind(ANN_VALUE_POINT), Value{.Point = point} {}
  explicit EventValue(AnnBitmapRecord* image) : Kind(ANN_VALUE_BITMAP), Value{.Bitmap = image} {}
  explicit EventValue(const AnnMetafileRecord& picture)
      : Kind(ANN_VALUE_METAFILE), Value{.Metafile = &picture.Info()} {}
  // An empty picture is shown to the host as a null pointer. Otherwise Value points at this
  // object's own lent_, which a copy or a move would leave pointing into the old object; that is
  // why the class is Pinned. Value is set before lent_, as the members are declared, but takes
  // only its address.
  explicit EventValue(const Bitmap& picture)
      : Kind(ANN_VALUE_BITMAP),
        Value{.Bitmap = picture.empty() ? nullptr : &lent_},
        lent_(LendBitmap(picture)) {}
  // These two types have nothing to show in an event: Kind stays ANN_VALUE_NONE and Value stays
  // empty, unless the property's EventKind names another kind.
  explicit EventValue(const SharedVector<uint8_t>&) {}
  explicit EventValue(const std::string&) {}

  uint32_t Kind = ANN_VALUE_NONE;
  AnnEventValue Value{};

 private:
  AnnBitmapRecord lent_{};
};

// Decides whether a new value is worth an event. Pointers, and types without an equality operator,
// count as different even when the same value is set again.
template <typename T>
bool Differs(const T& stored, const T& value) {
  constexpr COLORREF kRgbBytes = 0xFFFFFF;
  if constexpr (std::is_same_v<T, COLORREF>) {
    // The top byte of a COLORREF is not part of its red, green and blue. 0x02FF0000 and 0x00FF0000
    // differ by 0x02000000, which the mask reduces to 0, so they count as equal.
    return ((stored ^ value) & kRgbBytes) != 0;
  } else if constexpr (std::equality_comparable<T> && !std::is_pointer_v<T>) {
    return stored != value;
  } else {
    return true;  // Pictures are not compared.
  }
}

// Takes the value by copy, since Accompany may rewrite it before it is stored, and each object of
// a walk must start from the value that the caller gave.
template <typename T>
Status Store(AnnObjectRecord& object, const Property<T>& property, T value, Redraw redraw) {
  if (property.Rules.Accompany) {
    if (const Status status = property.Rules.Accompany(object, value); Failed(status)) return status;
  }
  // Copied only once Accompany has agreed, so a refusal costs no copy. The undo moves this copy
  // back into the field, so it can serve only once.
  T old = property.Of(object);
  property.Field.Write(object) = std::move(value);
  AnnUpdateOrUndo(object, redraw, [&] { property.Field.Write(object) = std::move(old); });
  if (property.Rules.Conclude) property.Rules.Conclude(object);
  return ANN_SUCCESS;
}

bool CoversWholeTree(const AnnObjectRecord& start, const Walk& walk) {
  // The selection is left out of this test, so a container that is not selected itself can still
  // have the bracket around a walk over its selected objects.
  const Walk permission{walk.Flags & ~ANN_FLAG_SELECTED, walk.Item, walk.Users};
  return start.IsContainer() && walk.Has(ANN_FLAG_RECURSE) && !walk.Has(ANN_FLAG_NO_REDRAW) &&
         permission.Passes(start) && AnnWouldFireEvent(start);
}

// Each object then has events of its own, and the host may paint in any of them.
bool ChangesWholeTree(const AnnObjectRecord& start, const Walk& walk) {
  return start.IsContainer() && walk.Has(ANN_FLAG_RECURSE) && !walk.Has(ANN_FLAG_SELECTED) &&
         !walk.Has(ANN_FLAG_NO_REDRAW) && AnnWouldFireEvent(start);
}

// Each object is drawn within the container's rectangle, but its handles may reach out of it.
RECT ReachOfTree(const AnnObjectRecord& container) {
  return Inflate(container.Derived().InvalidRect, kHandleRadius + 1);
}

}  // namespace

// The bracket lives outside the guarded part, and the batch inside it. The batch has therefore
// ended before Finish runs, and Finish is reached whether the walk succeeds or returns an error.
Status AnnWalkProperty(AnnObjectRecord& start, TypeSet types, const Walk& walk, bool bracketed,
                       Visitor change) {
  std::optional<Operation> bracket;
  if (bracketed && CoversWholeTree(start, walk)) bracket.emplace(start, Event{ANN_EVENT_PROPERTIES});
  const Status status = Guarded([&] {
    const FrameBatch batch{start};
    if (ChangesWholeTree(start, walk)) InvalidateAllWithin(start.Window, ReachOfTree(start));
    return AnnForEachObject(start, walk, [&](AnnObjectRecord& object) -> Status {
      if (!types.Has(object.Type)) return walk.Has(ANN_FLAG_RECURSE) ? ANN_SUCCESS : ANN_ERR_NOT_SUPPORTED;
      const Status changed = change(object);
      // ANN_FAILURE concerns this object alone, so it becomes success and the walk goes on. Other
      // statuses are handed to the walk as they are.
      return changed == ANN_FAILURE ? Status{ANN_SUCCESS} : changed;
    });
  });
  if (bracket) bracket->Finish();
  return status;
}

template <typename T>
Status AnnSetProperty(AnnObjectRecord& start, const Property<T>& property, std::type_identity_t<T> value,
                      uint32_t flags, std::wstring_view users) {
  // Tested once, before any object is touched, so a refused value leaves the whole tree unchanged
  // and sends no event.
  if (!property.Accepts(value)) return ANN_ERR_INVALID_PARAMETER;
  // The event may point into `shown`, and `shown` into `value`. Both must stay as they are until
  // the walk returns, which is why `value` is copied to Store and not moved.
  const EventValue shown{value};
  const uint32_t kind = property.Rules.EventKind;
  // EventKind changes only the label: the same Value is sent under another kind.
  const Event event{property.EventCode, kind == ANN_VALUE_NONE ? shown.Kind : kind, shown.Value};
  const auto isNews = [&](const AnnObjectRecord& object) {
    return event.Code != kNoEvent && Differs(property.Of(object), value);
  };
  const Redraw redraw = RedrawFor(flags);
  // Judged by the start object alone. If it already holds the value there is no bracket, even
  // where objects below it will change.
  const bool bracketed = (flags & ANN_FLAG_RECURSE) && isNews(start);
  return AnnWalkProperty(start, property.Types, {flags, property.Item, users}, bracketed, [&](auto& object) {
    // Done before the store, so that what is marked is the object as it looks with its old value.
    // Store passes the same redraw on to the update that follows the change.
    if (redraw != Redraw::None) AnnInvalidateObject(object);
    if (property.Rules.Prepare) property.Rules.Prepare(object, value);
    return AnnChangeWithEvents(object, event, isNews(object),
                               [&] { return Store(object, property, value, redraw); });
  });
}

// The setter's body is visible only in this file, so a property of a new type needs a line here,
// and a matching EventValue constructor, before its callers can link.
#define ZKANN_PROPERTY_OF(T) \
  template Status AnnSetProperty<T>(AnnObjectRecord&, const Property<T>&, T, uint32_t, std::wstring_view)
ZKANN_PROPERTY_OF(bool);
ZKANN_PROPERTY_OF(uint32_t);
ZKANN_PROPERTY_OF(int32_t);
ZKANN_PROPERTY_OF(COLORREF);
ZKANN_PROPERTY_OF(double);
ZKANN_PROPERTY_OF(std::wstring);
ZKANN_PROPERTY_OF(std::string);
ZKANN_PROPERTY_OF(AnnPointD);
ZKANN_PROPERTY_OF(Bitmap);
ZKANN_PROPERTY_OF(AnnBitmapRecord*);
ZKANN_PROPERTY_OF(AnnMetafileRecord);
ZKANN_PROPERTY_OF(SharedVector<uint8_t>);

}  // namespace zkann
