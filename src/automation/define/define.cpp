// The table of the define operations, and what each of the single-object drags checks before it begins.
#include "automation/define/define.h"

#include <algorithm>

#include "automation/define/drag.h"
#include "automation/define/moved_point.h"
#include "automation/define/new_object.h"
#include "automation/define/rotate_handle_drag.h"
#include "automation/define/rubber_band.h"
#include "automation/define/selection_drag.h"
#include "geometry/cross_product.h"
#include "geometry/finite.h"
#include "geometry/multi_select.h"
#include "geometry/points.h"
#include "geometry/transform.h"

namespace zkann {
namespace {

using Step = Status (*)(AnnObjectRecord&, POINT&);

Status Refuse(AnnObjectRecord&, POINT&) { return ANN_ERR_INVALID_PARAMETER; }

Status BeginMove(AnnObjectRecord& object, POINT& point) {
  if (IsScrambled(object)) return ANN_ERR_NOT_SUPPORTED;
  if (object.Type == ANNOBJECT_CROSSPRODUCT) object.MovedPointIndex = CrossProductPartAt(object, point);
  BeginDrag(object, kMoveDrag, {point});
  return ANN_SUCCESS;
}

Status BeginRotate(AnnObjectRecord& object, POINT& point) {
  if (kUnturnableTypes.Has(object.Type)) return ANN_ERR_NOT_SUPPORTED;
  BeginDrag(object, kRotateDrag, {point});
  return ANN_SUCCESS;
}

Status BeginPointMove(AnnObjectRecord& object, POINT& point) {
  const std::optional<uint32_t> held = PointUnderHandle(object, point);
  if (!held) return ANN_ERR_INVALID_PARAMETER;
  object.MovedPointIndex = *held;
  BeginDrag(object, kPointDrag, {.Point = point, .Frame = HoldFrame(object)});
  return ANN_SUCCESS;
}

void BeginSizing(AnnObjectRecord& object, const DragKind& kind, POINT point,
                 std::optional<AnnPointD> anchor) {
  AnnNormalizeRectPoints(object, Transform(ClientToObject(object), ToPointD(point)));
  BeginDrag(object, kind, {.Point = point, .Anchor = anchor, .Frame = HoldFrame(object)});
}

// A cross-product's handles do not scale it: the middle one moves it, and the others lengthen an arm.
Status BeginResize(AnnObjectRecord& object, POINT& point) {
  if (IsScrambled(object)) return ANN_ERR_NOT_SUPPORTED;
  if (const auto held =
          object.Type == ANNOBJECT_CROSSPRODUCT ? PointUnderHandle(object, point) : std::nullopt) {
    return *held == kCrossingPoint ? BeginMove(object, point) : BeginPointMove(object, point);
  }
  BeginSizing(object, kResizeDrag, point, std::nullopt);
  return ANN_SUCCESS;
}

Status BeginRectPointMoveAt(AnnObjectRecord& object, POINT point, std::optional<AnnPointD> anchor) {
  if (kUnturnableTypes.Has(object.Type)) return ANN_ERR_NOT_SUPPORTED;
  BeginSizing(object, kRectPointDrag, point, anchor);
  return ANN_SUCCESS;
}

Status BeginRectPointMove(AnnObjectRecord& object, POINT& point) {
  return BeginRectPointMoveAt(object, point, std::nullopt);
}

Status BeginNameMove(AnnObjectRecord& object, POINT& point) {
  BeginDrag(object, kNameDrag, {point});
  return ANN_SUCCESS;
}

template <int kOperation>
Status BeginSelected(AnnObjectRecord& object, POINT& point) {
  BeginSelectionDrag(object, kOperation, point);
  return ANN_SUCCESS;
}

Status BeginRotateCenterMove(AnnObjectRecord& object, POINT&) {
  object.DefineOperation = ANN_DEFINE_BEGIN_MOVE_ROTATE_CENTER;
  return ANN_SUCCESS;
}

template <const DragKind& kKind>
Status Update(AnnObjectRecord& object, POINT& point) {
  UpdateDrag(object, kKind, point);
  return ANN_SUCCESS;
}

template <const DragKind& kKind>
Status End(AnnObjectRecord& object, POINT& point) {
  const bool reshapes = &kKind != &kNameDrag;
  // The host may have applied an encryptor during its drag.
  if (reshapes && IsScrambled(object)) {
    AbandonDrag(object);
    return ANN_ERR_NOT_SUPPORTED;
  }
  EndDrag(object, kKind, point);
  if (reshapes && object.IsSelected() && AnnIsMultiSelectActive(object)) AnnRebuildMultiSelect(object);
  return ANN_SUCCESS;
}

// The state that begins an operation is also its number in DefineOperation.
struct OperationSteps {
  int State;
  Step Begin;
  Step Append;
  Step Update;
  Step End;
  TypeSet Types = kAllTypes;
};

template <int kState, const DragKind& kKind>
constexpr OperationSteps Drag(Step begin, TypeSet types = kAllTypes) {
  return {kState, begin, Update<kKind>, Update<kKind>, End<kKind>, types};
}

template <int kState>
constexpr OperationSteps DragOfSelection() {
  return {kState, BeginSelected<kState>, UpdateSelectionDrag, UpdateSelectionDrag, EndSelectionDrag};
}

// The first row that fits holds.
constexpr OperationSteps kOperations[]{
    {ANN_DEFINE_BEGIN_SET, BeginNewObject, AppendToNewObject, UpdateNewObject, EndNewObject},
    Drag<ANN_DEFINE_BEGIN_MOVE, kMoveDrag>(BeginMove),
    Drag<ANN_DEFINE_BEGIN_ROTATE, kRotateDrag>(BeginRotate),
    Drag<ANN_DEFINE_BEGIN_RESIZE, kResizeDrag>(BeginResize),
    {ANN_DEFINE_BEGIN_SELECT, BeginRubberBand, UpdateRubberBand, UpdateRubberBand, EndRubberBand},
    DragOfSelection<ANN_DEFINE_BEGIN_MOVE_SELECTED>(),
    DragOfSelection<ANN_DEFINE_BEGIN_ROTATE_SELECTED>(),
    DragOfSelection<ANN_DEFINE_BEGIN_RESIZE_SELECTED>(),
    Drag<ANN_DEFINE_BEGIN_MOVE_POINT, kRectPointDrag>(BeginRectPointMove, kBoxTypes),
    {ANN_DEFINE_BEGIN_MOVE_POINT, BeginPointMove, Update<kPointDrag>, Refuse, End<kPointDrag>},
    {ANN_DEFINE_BEGIN_MOVE_NAME, BeginNameMove, Update<kNameDrag>, Refuse, End<kNameDrag>},
    {ANN_DEFINE_BEGIN_MOVE_ROTATE_CENTER, BeginRotateCenterMove, Refuse, Refuse, EndRotateCenterMove},
};

Status Run(Step OperationSteps::*step, int operation, AnnObjectRecord& object, POINT& point) {
  const auto row = std::ranges::find_if(kOperations, [&](const OperationSteps& steps) {
    return steps.State == operation && steps.Types.Has(object.Type);
  });
  if (row == std::end(kOperations) || !object.IsAlive()) return ANN_ERR_INVALID_PARAMETER;
  return (row->*step)(object, point);
}

}  // namespace

Status AnnDefineAt(AnnObjectRecord& object, POINT& point, uint32_t state) {
  switch (state) {
    case ANN_DEFINE_APPEND: return Run(&OperationSteps::Append, object.DefineOperation, object, point);
    case ANN_DEFINE_UPDATE: return Run(&OperationSteps::Update, object.DefineOperation, object, point);
    case ANN_DEFINE_END: return Run(&OperationSteps::End, object.DefineOperation, object, point);
    case ANN_DEFINE_SET_ROTATE_CENTER:
      object.EditGeometry().UserRotateCenter = Transform(ClientToObject(object), ToPointD(point));
      break;
    case ANN_DEFINE_BEGIN_MATRIX: BeginCombinedMatrix(object); break;
    case ANN_DEFINE_SHOW_MATRIX: ShowCombinedMatrix(object); break;
    case ANN_DEFINE_UPDATE_MATRIX: UpdateCombinedMatrix(object); break;
    case ANN_DEFINE_END_MATRIX: EndCombinedMatrix(object); break;
    default: return Run(&OperationSteps::Begin, static_cast<int>(state), object, point);
  }
  return ANN_SUCCESS;
}

bool AnnDefineTakesPoint(uint32_t state) { return state < ANN_DEFINE_BEGIN_MATRIX; }

Status AnnDefine2(AnnObjectRecord& object, const AnnPointD* point, uint32_t state) {
  if (state == ANN_DEFINE_BEGIN_MOVE_POINT && !kBoxTypes.Has(object.Type)) return ANN_SUCCESS;
  if (!point || !IsFinite(*point)) return ANN_ERR_INVALID_PARAMETER;
  if (state == ANN_DEFINE_BEGIN_MOVE_POINT) {
    return BeginRectPointMoveAt(object, ToDevice(object.Derived().ObjectToClient, *point), *point);
  }
  if (state != ANN_DEFINE_SET_ROTATE_CENTER) return ANN_ERR_INVALID_PARAMETER;
  object.EditGeometry().UserRotateCenter = *point;
  return ANN_SUCCESS;
}

}  // namespace zkann
