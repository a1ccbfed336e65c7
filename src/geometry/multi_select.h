// The frame that a root container shows around two or more selected objects.
//
// It lies in the coordinates of the root's children (see ChildrenToClient), and turns with the selection.
#pragma once

#include <array>

#include "geometry/update.h"
#include "model/object_fwd.h"
#include "platform/kernel/gdi.h"

namespace zkann {

// Shows or hides the frame by the number of selected objects, and keeps its shape.
void AnnUpdateMultiSelect(AnnObjectRecord& anyObjectOfTree, Redraw redraw);
// Also fits its shape and angle to the selected objects.
void AnnRebuildMultiSelect(AnnObjectRecord& anyObjectOfTree, Redraw redraw = Redraw::Object);

// Puts the two above off, for one tree, until the outermost batch ends: a walk recomputes the frame once.
class FrameBatch : Pinned {
 public:
  explicit FrameBatch(AnnObjectRecord& anyObjectOfTree) noexcept;
  ~FrameBatch();

  // False when no batch is open for the root.
  static bool Defer(const AnnObjectRecord& root, Redraw redraw, bool rebuild) noexcept;

 private:
  AnnObjectRecord& root_;
  FrameBatch* outer_;
  bool wanted_ = false;
  bool rebuild_ = false;
  Redraw redraw_ = Redraw::None;
};

bool AnnIsMultiSelectActive(const AnnObjectRecord& anyObjectOfTree);

// The selected objects that are not containers, with no regard to the frame's angle.
AnnRectD AnnCalcMultiSelectBounds(const AnnObjectRecord& container);

// Makes the frame upright with these bounds, and places its handles.
void AnnSetMultiSelectBox(AnnObjectRecord& container, const AnnRectD& bounds);
// Puts the frame's rotation handles back where its shape wants them, and redraws.
void ResetMultiSelectRotateHandles(AnnObjectRecord& container);

// Carries the frame along at the end of a drag, unless Escape has cancelled that.
void AnnTransformMultiSelect(const AnnMatrix& matrix, AnnObjectRecord& container, bool withRotateHandles,
                             Redraw redraw);

// In window coordinates.
std::array<POINT, 4> MultiSelectCorners(const AnnObjectRecord& container);
RECT AnnGetMultiSelectBounds(const AnnObjectRecord& container);

// Both must be containers.
void AnnCopyMultiSelect(AnnObjectRecord& to, const AnnObjectRecord& from);

}  // namespace zkann
