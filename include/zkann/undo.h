/* An automation's undo stack. Each step is a snapshot of the whole container, taken before the user changes
 * something. The host's own calls take none. There is no redo. Every handle here must be an automation's,
 * else ANN_ERR_INVALID_PARAMETER. */
#ifndef ZKANN_UNDO_H
#define ZKANN_UNDO_H

#include "types.h"

/* Discards all steps, and keeps the newest `depth` from now on. A new automation has depth 0 and keeps none.
 * A depth that no memory could hold answers ANN_ERR_NO_MEMORY and leaves depth 0. */
ZKANN_API int ZKANN_CALL K_AnnSetUndoDepth(AnnHandle automation, uint32_t depth);
/* `used` is the number of steps that can be undone. Either pointer may be null. */
ZKANN_API int ZKANN_CALL K_AnnGetUndoDepth(AnnHandle automation, uint32_t* used, uint32_t* depth);

/* Whether the user's changes take snapshots. Those already taken stay, and can still be undone. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoUndoEnable(AnnHandle automation, uint32_t* enabled);
ZKANN_API int ZKANN_CALL K_AnnSetAutoUndoEnable(AnnHandle automation, uint32_t enabled);

/* Takes a snapshot now, also while undo is disabled. ANN_ERR_NO_UNDO_STACK at depth 0. */
ZKANN_API int ZKANN_CALL K_AnnAddUndoNode(AnnHandle automation);

/* Replaces all objects of the container by those of the newest snapshot, so every handle but the container's
 * changes. Before that, the objects that go get ANN_NOTIFY_REMOVED, those that differ
 * ANN_NOTIFY_OBJECT_CHANGED, and those that come back ANN_NOTIFY_INSERTED with their new handles.
 * ANN_ERR_UNDO_EMPTY without a step. During a drag, or if the host cancels ANN_EVENT_UNDO, it succeeds and
 * does nothing. ANN_ERR_INVALID_PARAMETER, with the step kept, when the container has since gone so deep that
 * the snapshot would pass ANN_MAX_NESTING. */
ZKANN_API int ZKANN_CALL K_AnnUndo(AnnHandle automation);

#endif
