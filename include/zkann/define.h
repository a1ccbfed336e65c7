/* Dragging, selecting and drawing objects step by step, for a host that handles the mouse itself. An active
 * automation takes the same steps. */
#ifndef ZKANN_DEFINE_H
#define ZKANN_DEFINE_H

#include "types.h"

/* One step of an operation, at a window point. An operation is a begin state, any number of ANN_DEFINE_APPEND
 * or ANN_DEFINE_UPDATE, and ANN_DEFINE_END, all for the same object. Until the End an outline in exclusive-or
 * shows in the object's window what the End would do.
 *
 *   BEGIN_SET                 Gives the object new points. UPDATE is a move of the mouse, APPEND a click.
 *   BEGIN_MOVE, _ROTATE,      Drags the object. Each step is bracketed by its ANN_EVENT_, which the host may
 *   _RESIZE                   cancel; the step still answers ANN_SUCCESS.
 *   BEGIN_..._SELECTED        The same for every selected object of the tree. To resize by the
 *                             multi-selection frame, first find its handle with K_AnnHitTest.
 *   BEGIN_MOVE_POINT          Drags the point whose handle is pressed; moves are APPEND. A box is resized
 *                             and turned so that the pressed point follows. Of a restricted list of
 *                             points, only the dragged one has to stay inside the container.
 *   BEGIN_MOVE_NAME           Drags the name label; moves are APPEND.
 *   BEGIN_SELECT              A band that adds what it encloses to the selection. Later steps name the root.
 *   BEGIN_MOVE_ROTATE_CENTER  The End puts the centre of the rotation handles at its point.
 *
 * SET_ROTATE_CENTER sets the centre of the next rotation. From BEGIN_MATRIX on, the steps of a drag only
 * multiply their matrices together; SHOW_MATRIX outlines the product, UPDATE_MATRIX outlines it and starts a
 * new one, and END_MATRIX applies it. These four and BEGIN_MOVE_ROTATE_CENTER need no point.
 *
 * When an object that is restricted to its container would leave it, *point and the cursor are put back to
 * where it last fitted.
 *
 * ANN_ERR_INVALID_PARAMETER: an unknown state, no point, a step that the operation under way does not have,
 * or no handle under the point. ANN_ERR_NOT_SUPPORTED: rotating a type that stays upright, or moving or
 * resizing an encrypted area. */
ZKANN_API int ZKANN_CALL K_AnnDefine(AnnHandle object, POINT* point, uint32_t state);

/* ANN_DEFINE_SET_ROTATE_CENTER or ANN_DEFINE_BEGIN_MOVE_POINT with the point in object coordinates. The
 * latter does nothing, successfully, for an object that is not a box. Any other state, and a point that is
 * not finite, is ANN_ERR_INVALID_PARAMETER. */
ZKANN_API int ZKANN_CALL K_AnnDefine2(AnnHandle object, const AnnPointD* point, uint32_t state);

/* Adds to the selection every object of the whole tree that lies within the window rectangle. The
 * multi-selection frame is not fitted to the new selection. */
ZKANN_API int ZKANN_CALL K_AnnSelectRect(AnnHandle object, const RECT* rect);

#endif
