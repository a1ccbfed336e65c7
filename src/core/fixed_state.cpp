// Objects that keep their place and size in the window while the host zooms and scrolls.
#include "core/fixed_state.h"

#include <algorithm>
#include <array>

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
  const AnnPointD shift{container->LogicalBounds.left + object.OffsetX,
                        container->LogicalBounds.top + object.OffsetY};
  return AnnMatrixMultiply(AnnMatrixTranslate(shift),
                           fixing ? container->ObjectToClient : container->ClientToObject,
                           AnnMatrixTranslate(-shift));
}

// What keeps its look besides the geometry: sizes like the font's, and lengths like the pen's.
constexpr size_t kSizeCount = 2;
using Lengths = std::array<double*, 8>;

Lengths LengthsOf(AnnObjectRecord& object) {
  return {&object.FontSize,     &object.NameFont.Size, &object.LineWidth,     &object.NameOffset.x,
          &object.NameOffset.y, &object.GaugeLength,   &object.TicMarkLength, &object.ProtractorRadius};
}

void ScaleLengths(AnnObjectRecord& object, const Lengths& lengths, const AnnMatrix& view) {
  const size_t scaled = kMeasuringTypes.Has(object.Type) ? lengths.size() : lengths.size() - 3;
  for (size_t i = 0; i < scaled; ++i) {
    *lengths[i] =
        i < kSizeCount ? AnnScaleLength(*lengths[i], view) : AnnScaleLineWidth(object, *lengths[i], view);
  }
}

// False, with nothing changed, when so great a zoom would carry a number beyond the doubles.
bool KeepLook(AnnObjectRecord& object, const AnnMatrix& view) {
  const KeptGeometry kept{object};
  const Lengths lengths = LengthsOf(object);
  std::array<double, std::tuple_size_v<Lengths>> before;
  std::ranges::transform(lengths, before.begin(), [](const double* length) { return *length; });
  TransformGeometry(view, object, {.KeepShape = true, .TipFollows = true});
  ScaleLengths(object, lengths, view);
  if (HasFiniteGeometry(object) &&
      std::ranges::all_of(lengths, [](const double* length) { return IsFinite(*length); }))
    return true;
  kept.Restore(object);
  for (size_t i = 0; i < lengths.size(); ++i) *lengths[i] = before[i];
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
                                          : ANN_SUCCESS;
  }));
}

Status AnnPushFixedState(AnnObjectRecord& start, uint32_t flags) {
  return AnnWalkProperty(start, kFixableTypes, {flags}, false, [&](AnnObjectRecord& object) {
    object.FixedStack.push_back(object.Fixed);
    return ChangeFixed(object, false, true, RedrawFor(flags));
  });
}

Status AnnPopFixedState(AnnObjectRecord& start, uint32_t flags) {
  return AnnWalkProperty(start, kFixableTypes, {flags}, false, [&](AnnObjectRecord& object) {
    if (object.FixedStack.empty()) return ANN_SUCCESS;
    const bool fixed = object.FixedStack.back();
    object.FixedStack.pop_back();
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
