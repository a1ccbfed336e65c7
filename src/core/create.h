// New objects, and copies of old ones.
#pragma once

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

// Hidden, without window or container, with the defaults of its type.
Status AnnCreateObject(AnnObjectType type, ObjectPtr& object);
// The same for loading, which must not lose an object because this machine could not play or edit it. A
// reader that places the rotation handles once it has read the object's geometry has none made before.
enum class RotateHandles { Made, Later };
ObjectPtr NewObject(AnnObjectType type, RotateHandles handles = RotateHandles::Made);

ObjectPtr AnnCreateContainer(HWND window, const AnnRectD* rect, bool visible);

// The object with its subtree, standing alone. A copy is idle: it drags, plays and subclasses nothing.
ObjectPtr AnnCopyObject(const AnnObjectRecord& source);
// Makes `copy`, a tree that no host has seen, what AnnCopyObject(source) would make, keeping the records of
// the two trees' common shape. A failure leaves `copy` valid, but a mixture of old and new.
void AnnRecopyObject(AnnObjectRecord& copy, const AnnObjectRecord& source);

// Makes the parts of the record that its Type carries from creation, as they read until then; those it has
// stay.
void AnnGiveTypeParts(AnnObjectRecord& object);

// Gives the record the area that its Type needs, in place of the one it has.
void AnnInitTypeArea(AnnObjectRecord& object);

}  // namespace zkann
