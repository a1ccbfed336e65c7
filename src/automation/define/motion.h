// From the two ends of a drag to the matrix that it would apply. Nothing here changes an object.
#pragma once

#include <optional>

#include "model/object.h"

namespace zkann {

// The types that refuse a rotation of their own.
inline constexpr TypeSet kUnturnableTypes =
    kFixedBoxTypes.With({ANNOBJECT_ENCRYPT, ANNOBJECT_TEXTPOINTER}).Without({ANNOBJECT_PUSHPIN});

// The multi-selection frame as it was when one of its handles was pressed.
struct FrameHold {
  AnnPointD FixedHandle;
  double Angle;
  bool ByEdge;
};

// What the press settles. In window coordinates, except for the anchor.
struct Press {
  POINT Point{};
  std::optional<AnnPointD> Anchor = {};       // Stands for the point in a rotation, unrounded.
  std::optional<AnnPointD> Pivot = {};        // About which a whole selection turns.
  std::optional<AnnRectD> ReferenceBox = {};  // By which a selection without a frame is resized.
  std::optional<FrameHold> Frame = {};
};

// Nothing unless the object's tree shows a frame.
std::optional<FrameHold> HoldFrame(const AnnObjectRecord& object);

struct Motion {
  AnnMatrix Matrix = kIdentityMatrix;  // In object coordinates.
  double Degrees = 0;
};

Motion CalcMove(const AnnObjectRecord& object, const Press& press, POINT point);
Motion CalcRotate(const AnnObjectRecord& object, const Press& press, POINT point);
Motion CalcResize(const AnnObjectRecord& object, const Press& press, POINT point);
Motion CalcPointMove(const AnnObjectRecord& object, const Press& press, POINT point);
// A box follows the pointer with one of its points: the distance resizes it and the direction turns it.
Motion CalcRectPointMove(const AnnObjectRecord& object, const Press& press, POINT point);
Motion CalcNameMove(const AnnObjectRecord& object, const Press& press, POINT point);

// The same drags with no regard to any object's type, in the coordinates that `fromClient` leads to. A
// rotation needs the press's pivot and a resize its frame.
AnnMatrix PlainMove(const AnnMatrix& fromClient, const Press& press, POINT point);
AnnMatrix PlainRotate(const AnnMatrix& fromClient, const Press& press, POINT point);
AnnMatrix PlainResize(const AnnMatrix& fromClient, const Press& press, POINT point);

}  // namespace zkann
