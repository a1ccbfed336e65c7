// How far an object is turned and sheared, and the points that describe it to the host.
#pragma once

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

struct ObjectAngle {
  double Angle = 0;  // In radians, clockwise.
  double Shear = 0;
  AnnMatrix ToUpright = kIdentityMatrix;  // Of a rectangle: takes the turn and the shear out.
};

ObjectAngle AnnGetRectAngle(const ThreePointRect& rect);

// A container answers for its multi-selection frame; lists of points have no angle.
ObjectAngle AnnGetObjectAngle(const AnnObjectRecord& object);

// A box's four corners, followed by a text pointer's tip; else the stored points. `points` must have room.
Status AnnGetObjectPoints(const AnnObjectRecord& object, AnnPointD* points);

}  // namespace zkann
