// The frame that a root container shows around two or more selected objects.
#include "geometry/multi_select.h"

#include "geometry/bounds.h"
#include "geometry/handles.h"
#include "geometry/object_angle.h"
#include "geometry/rotate_handles.h"
#include "geometry/selection.h"
#include "model/events.h"

namespace zkann {
namespace {

constinit FrameBatch* innermostBatch = nullptr;

// `boundsOf` takes an object and the matrix from its coordinates to the frame's. That is the identity but for
// fixed objects, objects with a view of their own, and members of a group that has one.
template <typename BoundsOfObject>
AnnRectD UniteSelection(const AnnObjectRecord& container, const BoundsOfObject& boundsOf) {
  const AnnMatrix frameToClient = ChildrenToClient(container);
  const AnnMatrix clientToFrame = AnnMatrixInvert(frameToClient);
  std::optional<AnnRectD> all;
  ForEachSelected(container, [&](const AnnObjectRecord& object) {
    if (object.IsContainer()) return;
    const AnnRectD bounds =
        boundsOf(object, object.Derived().ObjectToClient == frameToClient
                             ? kIdentityMatrix
                             : AnnMatrixMultiply(object.Derived().ObjectToClient, clientToFrame));
    all = all ? AnnUnionRectD(*all, bounds) : bounds;
  });
  return all.value_or(AnnRectD{});
}

AnnRectD AnnRotatedSelectionBounds(const AnnObjectRecord& container, const AnnMatrix& turn) {
  return UniteSelection(container, [&](const AnnObjectRecord& object, const AnnMatrix& toFrame) {
    const AnnMatrix matrix = AnnMatrixMultiply(toFrame, turn);
    return kPointListTypes.Has(object.Type) ? AnnTransformedBounds(matrix, object.Points)
                                            : AnnGetLogicalBounds(object, matrix);
  });
}

// The first object's angle, unless one of them has to stay upright.
double AnnGetCommonRotateAngle(const AnnObjectRecord& container) {
  std::optional<double> angle;
  ForEachSelected(container, [&](const AnnObjectRecord& object) {
    if (kFixedBoxTypes.Has(object.Type)) angle = 0;
    if (!angle && !object.IsContainer()) angle = AnnGetObjectAngle(object).Angle;
  });
  return angle.value_or(0);
}

AnnUserHandleList BoxHandles(const ThreePointRect& shape) {
  const RectHandles points = RectHandlePoints(kIdentityMatrix, shape);
  AnnUserHandleList handles(points.size(), kDefaultHandle);
  for (uint32_t i = 0; i < points.size(); ++i) {
    handles[i].Id = i;
    handles[i].ObjectPoint = points[i];
    handles[i].Shape = ANN_HANDLE_CIRCLE;
    handles[i].Flags = ANN_HANDLE_FLAG_OBJECT_COORDS;
  }
  return handles;
}

void SyncHandles(AnnObjectRecord& container) {
  ContainerArea& frame = container.Container();
  const AnnMatrix toClient = ChildrenToClient(container);
  for (AnnUserHandleList* list : {&frame.MultiSelectHandles, &frame.MultiSelectRotateList}) {
    for (AnnUserHandle& handle : *list) handle.WindowPoint = ToDevice(toClient, handle.ObjectPoint);
  }
}

void TransformFrame(ContainerArea& frame, const AnnMatrix& matrix, bool withRotateHandles) {
  AnnTransformPoints(matrix, frame.MultiSelectFrame);
  AnnTransformUserHandles(matrix, frame.MultiSelectHandles);
  if (withRotateHandles) AnnTransformUserHandles(matrix, frame.MultiSelectRotateList);
}

void FitToSelection(AnnObjectRecord& root) {
  ContainerArea& frame = root.Container();
  const double angle = AnnGetCommonRotateAngle(root);
  // Any pivot gives the same frame; this one cannot have been spoilt by an earlier selection.
  AnnSetMultiSelectBox(root, AnnRotatedSelectionBounds(root, AnnRotateAboutPoint(-angle)));
  TransformFrame(frame, AnnRotateAboutPoint(angle), true);
}

void InvalidateFrame(const AnnObjectRecord& container, Redraw redraw) {
  const ContainerArea& frame = container.Container();
  if (redraw == Redraw::None || !container.Window || !frame.MultiSelectActive) return;
  const RECT bounds = AnnUnionHandleBoxes(AnnGetMultiSelectBounds(container), frame.MultiSelectHandles);
  InvalidateLater(container.Window, bounds);
  for (const AnnUserHandle& handle : frame.MultiSelectRotateList) {
    AnnInvalidateHandleBox(container.Window, handle.WindowPoint);
  }
}

void UpdateFrame(AnnObjectRecord& anyObjectOfTree, Redraw redraw, bool rebuild) {
  if (!HasOption(ANN_OPTION_MULTISELECT_FRAME)) return;
  AnnObjectRecord& root = AnnGetRoot(anyObjectOfTree);
  if (!root.IsContainer() || FrameBatch::Defer(root, redraw, rebuild)) return;

  ContainerArea& frame = root.Container();
  InvalidateFrame(root, redraw);
  frame.MultiSelectActive = false;
  if (root.SelectedCount() < 2) return;
  if (rebuild) FitToSelection(root);
  frame.MultiSelectActive = true;
  frame.MultiSelectBounds = AnnCalcMultiSelectBounds(root);
  SyncHandles(root);
  InvalidateFrame(root, redraw);
}

}  // namespace

void AnnUpdateMultiSelect(AnnObjectRecord& anyObjectOfTree, Redraw redraw) {
  UpdateFrame(anyObjectOfTree, redraw, false);
}

void AnnRebuildMultiSelect(AnnObjectRecord& anyObjectOfTree, Redraw redraw) {
  UpdateFrame(anyObjectOfTree, redraw, true);
}

FrameBatch::FrameBatch(AnnObjectRecord& anyObjectOfTree) noexcept
    : root_(AnnGetRoot(anyObjectOfTree)), outer_(std::exchange(innermostBatch, this)) {}

FrameBatch::~FrameBatch() {
  innermostBatch = outer_;
  if (wanted_ && root_.IsAlive()) {
    Ignore(Guarded([&] { UpdateFrame(root_, redraw_, rebuild_); }),
           "without memory for its handles the frame stays hidden until the next change");
  }
}

bool FrameBatch::Defer(const AnnObjectRecord& root, Redraw redraw, bool rebuild) noexcept {
  FrameBatch* batch = innermostBatch;
  while (batch && &batch->root_ != &root) batch = batch->outer_;
  if (!batch) return false;
  batch->wanted_ = true;
  batch->rebuild_ |= rebuild;
  if (redraw != Redraw::None) batch->redraw_ = redraw;
  return true;
}

bool AnnIsMultiSelectActive(const AnnObjectRecord& anyObjectOfTree) {
  const AnnObjectRecord& root = AnnGetRoot(anyObjectOfTree);
  return HasOption(ANN_OPTION_MULTISELECT_FRAME) && root.IsContainer() && root.Container().MultiSelectActive;
}

AnnRectD AnnCalcMultiSelectBounds(const AnnObjectRecord& container) {
  return UniteSelection(container, [](const AnnObjectRecord& object, const AnnMatrix& toFrame) {
    return AnnGetRectBounds(toFrame, AnnRectToParallelogram(object.Derived().LogicalBounds));
  });
}

void AnnSetMultiSelectBox(AnnObjectRecord& container, const AnnRectD& bounds) {
  const ThreePointRect shape = AnnRectToParallelogram(bounds);
  AnnUserHandleList handles = BoxHandles(shape);
  ContainerArea& frame = container.Container();
  frame.MultiSelectRotateList = AnnRectRotateHandles(shape);
  frame.MultiSelectHandles = std::move(handles);
  frame.MultiSelectBounds = bounds;
  frame.MultiSelectFrame = shape;
  SyncHandles(container);
}

void ResetMultiSelectRotateHandles(AnnObjectRecord& container) {
  ContainerArea& frame = container.Container();
  InvalidateFrame(container, Redraw::Object);
  frame.MultiSelectRotateList = AnnRectRotateHandles(frame.MultiSelectFrame);
  SyncHandles(container);
  InvalidateFrame(container, Redraw::Object);
}

void AnnTransformMultiSelect(const AnnMatrix& matrix, AnnObjectRecord& container, bool withRotateHandles,
                             Redraw redraw) {
  if (!HasOption(ANN_OPTION_MULTISELECT_FRAME)) return;
  InvalidateFrame(container, redraw);
  if (!AnnGetEscapeCancelFlag(container)) TransformFrame(container.Container(), matrix, withRotateHandles);
  SyncHandles(container);
  AnnUpdateMultiSelect(container, redraw);
}

std::array<POINT, 4> MultiSelectCorners(const AnnObjectRecord& container) {
  return ToDevice(ChildrenToClient(container),
                  AnnRectToCorners(kIdentityMatrix, container.Container().MultiSelectFrame));
}

RECT AnnGetMultiSelectBounds(const AnnObjectRecord& container) {
  constexpr double kFarEdge = 1.5;
  const AnnRectD bounds =
      AnnGetRectBounds(ChildrenToClient(container), container.Container().MultiSelectFrame);
  return {Truncate(bounds.left), Truncate(bounds.top), Truncate(bounds.right + kFarEdge),
          Truncate(bounds.bottom + kFarEdge)};
}

void AnnCopyMultiSelect(AnnObjectRecord& to, const AnnObjectRecord& from) {
  to.Container() = ContainerArea{from.Container()};
}

}  // namespace zkann
