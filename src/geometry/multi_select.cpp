// The frame that a root container shows around two or more selected objects.
#include "geometry/multi_select.h"

#include <bit>
#include <optional>

#include "geometry/bounds.h"
#include "geometry/handles.h"
#include "geometry/object_angle.h"
#include "geometry/rotate_handles.h"
#include "geometry/selection.h"
#include "model/events.h"

namespace zkann {
namespace {

constinit FrameBatch* innermostBatch = nullptr;

// The matrix from an object's coordinates to the frame's. That is the identity but for fixed objects, objects
// with a view of their own, and members of a group that has one.
class ToFrame {
 public:
  explicit ToFrame(const AnnObjectRecord& container)
      : frameToClient_(ChildrenToClient(container)), clientToFrame_(AnnMatrixInvert(frameToClient_)) {}

  AnnMatrix Of(const AnnObjectRecord& object) const {
    return object.Derived().ObjectToClient == frameToClient_
               ? kIdentityMatrix
               : AnnMatrixMultiply(object.Derived().ObjectToClient, clientToFrame_);
  }

 private:
  AnnMatrix frameToClient_;
  AnnMatrix clientToFrame_;
};

void Unite(std::optional<AnnRectD>& all, const AnnRectD& bounds) {
  all = all ? AnnUnionRectD(*all, bounds) : bounds;
}

AnnRectD UprightBounds(const AnnObjectRecord& object, const AnnMatrix& toFrame) {
  return AnnGetRectBounds(toFrame, AnnRectToParallelogram(object.Derived().LogicalBounds));
}

AnnRectD TurnedBounds(const AnnObjectRecord& object, const AnnMatrix& toFrame, const AnnMatrix& turn) {
  const AnnMatrix matrix = AnnMatrixMultiply(toFrame, turn);
  return kPointListTypes.Has(object.Type) ? AnnTransformedBounds(matrix, object.Points)
                                          : AnnGetLogicalBounds(object, matrix);
}

AnnRectD AnnRotatedSelectionBounds(const AnnObjectRecord& container, const AnnMatrix& turn) {
  const ToFrame toFrame{container};
  std::optional<AnnRectD> all;
  ForEachSelected(container, [&](const AnnObjectRecord& object) {
    if (!object.IsContainer()) Unite(all, TurnedBounds(object, toFrame.Of(object), turn));
  });
  return all.value_or(AnnRectD{});
}

// What fitting the frame needs of the selected objects. Each pass over a large page reads records spread over
// the heap, which costs far more than the arithmetic on them, so one pass gathers it all.
struct SelectionFit {
  double Angle = 0;  // The first object's, unless one of them has to stay upright.
  AnnRectD Turned;   // Against the angle.
  AnnRectD Upright;
};

SelectionFit FitOfSelection(const AnnObjectRecord& container) {
  const ToFrame toFrame{container};
  std::optional<double> angle;
  std::optional<double> firstAngle;
  AnnMatrix turn = kIdentityMatrix;
  std::optional<AnnRectD> turned, upright;
  ForEachSelected(container, [&](const AnnObjectRecord& object) {
    if (kFixedBoxTypes.Has(object.Type)) angle = 0;
    if (object.IsContainer()) return;
    if (!angle) angle = AnnGetObjectAngle(object).Angle;
    if (!firstAngle) {
      firstAngle = angle;
      turn = AnnRotateAboutPoint(-*angle);
    }
    const AnnMatrix matrix = toFrame.Of(object);
    Unite(turned, TurnedBounds(object, matrix, turn));
    Unite(upright, UprightBounds(object, matrix));
  });
  SelectionFit fit{angle.value_or(0), turned.value_or(AnnRectD{}), upright.value_or(AnnRectD{})};
  // An object that has to stay upright came after the first had set the turn.
  if (firstAngle && std::bit_cast<uint64_t>(*firstAngle) != std::bit_cast<uint64_t>(fit.Angle)) {
    fit.Turned = AnnRotatedSelectionBounds(container, AnnRotateAboutPoint(-fit.Angle));
  }
  return fit;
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

// Any pivot gives the same frame; the origin cannot have been spoilt by an earlier selection.
void FitToSelection(AnnObjectRecord& root, const SelectionFit& fit) {
  AnnSetMultiSelectBox(root, fit.Turned);
  TransformFrame(root.Container(), AnnRotateAboutPoint(fit.Angle), true);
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
  if (rebuild) {
    const SelectionFit fit = FitOfSelection(root);
    FitToSelection(root, fit);
    frame.MultiSelectBounds = fit.Upright;
  } else {
    frame.MultiSelectBounds = AnnCalcMultiSelectBounds(root);
  }
  frame.MultiSelectActive = true;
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
  const ToFrame toFrame{container};
  std::optional<AnnRectD> all;
  ForEachSelected(container, [&](const AnnObjectRecord& object) {
    if (!object.IsContainer()) Unite(all, UprightBounds(object, toFrame.Of(object)));
  });
  return all.value_or(AnnRectD{});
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
