// Objects that keep their place and size in the window while the host zooms and scrolls.
#include "core/fixed_state.h"

#include "core/properties.h"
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

void KeepLook(AnnObjectRecord& object, const AnnMatrix& view) {
  TransformGeometry(view, object, {.KeepShape = true, .TipFollows = true});
  for (double* size : {&object.FontSize, &object.NameFont.Size}) *size = AnnScaleLength(*size, view);
  const auto scaleLikePen = [&](std::initializer_list<double*> lengths) {
    for (double* length : lengths) *length = AnnScaleLineWidth(object, *length, view);
  };
  scaleLikePen({&object.LineWidth, &object.NameOffset.x, &object.NameOffset.y});
  if (kMeasuringTypes.Has(object.Type)) {
    scaleLikePen({&object.GaugeLength, &object.TicMarkLength, &object.ProtractorRadius});
  }
}

// ANN_FAILURE when the host cancels.
Status ChangeFixed(AnnObjectRecord& object, bool fixed, bool adjust, Redraw redraw) {
  const Event event{ANN_EVENT_FIXED, ANN_VALUE_FIXED, {.Fixed = {.Fixed = fixed, .Adjust = adjust}}};
  return AnnChangeWithEvents(object, event, object.Fixed != fixed, [&] {
    if (adjust && object.Fixed != fixed) KeepLook(object, ViewOf(object, fixed));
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
