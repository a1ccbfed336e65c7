// The drags of one object. All have the same three steps, and a row here says how they differ.
#pragma once

#include "automation/define/feedback.h"
#include "automation/define/motion.h"
#include "model/object_fwd.h"
#include "platform/kernel/status.h"

namespace zkann {

struct DragKind {
  int Operation;
  uint32_t EventCode;
  uint32_t ValueKind;
  Figure Feedback;
  Motion (*Calculate)(const AnnObjectRecord&, const Press&, POINT);
  // At an End that neither the host nor Escape has cancelled.
  void (*Apply)(AnnObjectRecord&, const Press&, POINT, const AnnMatrix&);
};

extern const DragKind kMoveDrag;
extern const DragKind kRotateDrag;
extern const DragKind kResizeDrag;
extern const DragKind kPointDrag;
extern const DragKind kRectPointDrag;
extern const DragKind kNameDrag;

// Each asks the host, renews the outline and tells the host. A step that the host cancels does nothing, and
// the drag stays open: also after its End.
void BeginDrag(AnnObjectRecord& object, const DragKind& kind, const Press& press);
void UpdateDrag(AnnObjectRecord& object, const DragKind& kind, POINT& point);
void EndDrag(AnnObjectRecord& object, const DragKind& kind, POINT& point);

// Takes the outline away and leaves the object idle, with no event.
void AbandonDrag(AnnObjectRecord& object);

// Between the first and the last of these, the steps above only add their matrices to a combined one.
void BeginCombinedMatrix(AnnObjectRecord& object);
void ShowCombinedMatrix(AnnObjectRecord& object);
void UpdateCombinedMatrix(AnnObjectRecord& object);
void EndCombinedMatrix(AnnObjectRecord& object);

}  // namespace zkann
