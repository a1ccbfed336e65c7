// Objects that keep their place and size in the window while the host zooms and scrolls.
#include "core/fixed_state.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/properties.h"
#include "geometry/finite.h"
#include "geometry/points.h"
#include "geometry/transform.h"

namespace zkann {
namespace {

Walk FixedWalk(uint32_t flags) { return {flags & ~ANN_FLAG_USER, ANN_TEXT_MENU_FIXED}; }

// What the container's view does to the object's coordinates, or the way back. The view acts only after the
// object has been shifted by its own offsets and by the container's corner.
AnnMatrix ViewOf(const AnnObjectRecord& object, bool fixing) {
  const AnnObjectRecord* container =
      object.IsAutomation() ? object.Automation().Container.get() : object.Parent;
  if (!container) return kIdentityMatrix;
  const AnnPointD shift{container->Derived().LogicalBounds.left + object.OffsetX,
                        container->Derived().LogicalBounds.top + object.OffsetY};
  return AnnMatrixMultiply(AnnMatrixTranslate(shift),
                           fixing ? container->Derived().ObjectToClient : ClientToObject(*container),
                           AnnMatrixTranslate(-shift));
}

// Sizes scale as the font does.
std::vector<double*> SizesOf(AnnObjectRecord& object) { return {&object.FontSize, &object.NameFontSize}; }

// Lengths scale as the pen does.
std::vector<double*> LengthsOf(AnnObjectRecord& object) {
  std::vector<double*> lengths{&object.LineWidth};
  // An offset never given stays at the label's place, at any zoom.
  if (NameValues* name = object.MadeName())
    lengths.insert(lengths.end(), {&name->NameOffset.x, &name->NameOffset.y});
  if (kMeasuringTypes.Has(object.Type)) {
    MeasureOptionValues& options = object.EditMeasureOptions();
    lengths.insert(lengths.end(), {&options.GaugeLength, &options.TicMarkLength, &options.ProtractorRadius});
  }
  return lengths;
}

// False, with nothing changed, when so great a zoom would carry a number beyond the doubles. The lists are
// made before anything changes, so that a lack of memory for them leaves the object as it was.
bool KeepLook(AnnObjectRecord& object, const AnnMatrix& view) {
  KeptGeometry kept{object};
  const std::vector<double*> sizes = SizesOf(object), lengths = LengthsOf(object);
  std::vector<double*> numbers = sizes;
  numbers.insert(numbers.end(), lengths.begin(), lengths.end());
  std::vector<double> before;
  std::ranges::transform(numbers, std::back_inserter(before), [](const double* number) { return *number; });

  TransformGeometry(view, object, {.KeepShape = true, .TipFollows = true});
  for (double* size : sizes) *size = AnnScaleLength(*size, view);
  for (double* length : lengths) *length = AnnScaleLineWidth(object, *length, view);
  const auto isFinite = [](const double* number) { return IsFinite(*number); };
  if (HasFiniteGeometry(object) && std::ranges::all_of(numbers, isFinite)) return true;
  kept.Restore(object);
  for (size_t i = 0; i < numbers.size(); ++i) *numbers[i] = before[i];
  return false;
}

// ANN_FAILURE when the host cancels.
Status ChangeFixed(AnnObjectRecord& object, bool fixed, bool adjust, Redraw redraw) {
  const Event event{ANN_EVENT_FIXED, ANN_VALUE_FIXED, {.Fixed = {.Fixed = fixed, .Adjust = adjust}}};
  return AnnChangeWithEvents(object, event, object.Fixed != fixed, [&] {
    if (adjust && object.Fixed != fixed && !KeepLook(object, ViewOf(object, fixed)))
      return ANN_ERR_INVALID_PARAMETER;
    object.Fixed = fixed;
    AnnUpdateAndInvalidate(object, redraw);
    return ANN_SUCCESS;
  });
}

}  // namespace

Status AnnSetFixed(AnnObjectRecord& start, bool fixed, bool adjust, uint32_t flags) {
  return IgnoreStop(AnnForEachObject(start, FixedWalk(flags), [&](AnnObjectRecord& object) {
    return kFixableTypes.Has(object.Type) ? ChangeFixed(object, fixed, adjust, RedrawFor(flags))
                                          : Status{ANN_SUCCESS};
  }));
}

Status AnnPushFixedState(AnnObjectRecord& start, uint32_t flags) {
  return AnnWalkProperty(start, kFixableTypes, {flags}, false, [&](AnnObjectRecord& object) {
    object.EditGeometry().FixedStack.push_back(object.Fixed);
    return ChangeFixed(object, false, true, RedrawFor(flags));
  });
}

Status AnnPopFixedState(AnnObjectRecord& start, uint32_t flags) {
  return AnnWalkProperty(start, kFixableTypes, {flags}, false, [&](AnnObjectRecord& object) -> Status {
    if (object.Geometry().FixedStack.empty()) return ANN_SUCCESS;
    const bool fixed = object.Geometry().FixedStack.back();
    object.EditGeometry().FixedStack.pop_back();
    return ChangeFixed(object, fixed, true, RedrawFor(flags));
  });
}

bool AnnIsFixedInRect(AnnObjectRecord& start, const RECT* rect, uint32_t flags) {
  return AnnFindObject(start, FixedWalk(flags), [&](const AnnObjectRecord& object) {
    return object.Fixed && kFixableTypes.Has(object.Type) &&
           (!rect || Intersects(*rect, Union(object.DeviceBounds, object.NameRect)));
  });
}

}  // namespace zkann
