/* Where an object is and how large. The getters and setters follow the rules in properties.h. */
#ifndef ZKANN_SHAPE_H
#define ZKANN_SHAPE_H

#include "types.h"

/* The bounds, and the name label's (zero when it is hidden), in object coordinates. Either may be null. */
ZKANN_API int ZKANN_CALL K_AnnGetRect(AnnHandle handle, AnnRectD* rect, AnnRectD* name);

/* The same in window coordinates, with the pen and the handles. */
ZKANN_API int ZKANN_CALL K_AnnGetBoundingRect(AnnHandle handle, RECT* bounds, RECT* name);

/* For boxes, lines and pointers (whose head is at the bottom right); other types are an invalid parameter.
 * Sends no event. Here and in K_AnnSetPoints, geometry whose handles would not be finite is an invalid
 * parameter too, and changes nothing. */
ZKANN_API int ZKANN_CALL K_AnnSetRect(AnnHandle handle, const AnnRectD* rect);

/* How many points K_AnnGetPoints gives: 4 for a box, 5 for a text pointer. Containers and automations answer
 * ANN_ERR_NOT_SUPPORTED. */
ZKANN_API int ZKANN_CALL K_AnnGetPointCount(AnnHandle handle, uint32_t* count);

/* A box's corners (top-left, bottom-left, bottom-right, top-right), followed by a text pointer's tip; else
 * the stored points. The array must hold K_AnnGetPointCount points. ANN_ERR_NO_POINTS while there are none;
 * ANN_ERR_NOT_SUPPORTED for containers and automations. */
ZKANN_API int ZKANN_CALL K_AnnGetPoints(AnnHandle handle, AnnPointD* points);

/* Takes 1 point for a point; 2 for a line, pointer or ruler; 3 for a protractor or a text pointer (two
 * corners and the tip); 5 for a cross-product; any number for the other point lists. ANN_ERR_NOT_SUPPORTED
 * for boxes. Sends no event. */
ZKANN_API int ZKANN_CALL K_AnnSetPoints(AnnHandle handle, const AnnPointD* points, uint32_t count);

/* Scale about the object's top-left corner, and shift. A container's zoom and scroll all that it holds. */
ZKANN_API int ZKANN_CALL K_AnnGetScalarX(AnnHandle handle, double* scalar);
ZKANN_API int ZKANN_CALL K_AnnSetScalarX(AnnHandle handle, double scalar, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetScalarY(AnnHandle handle, double* scalar);
ZKANN_API int ZKANN_CALL K_AnnSetScalarY(AnnHandle handle, double scalar, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetOffsetX(AnnHandle handle, double* offset);
ZKANN_API int ZKANN_CALL K_AnnSetOffsetX(AnnHandle handle, double offset, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetOffsetY(AnnHandle handle, double* offset);
ZKANN_API int ZKANN_CALL K_AnnSetOffsetY(AnnHandle handle, double offset, uint32_t flags);

/* Whether drags keep the object inside its container. Not for containers. */
ZKANN_API int ZKANN_CALL K_AnnGetRestrictToContainer(AnnHandle handle, uint32_t* restricted);
ZKANN_API int ZKANN_CALL K_AnnSetRestrictToContainer(AnnHandle handle, uint32_t restricted, uint32_t flags);

/* Whether a point list shows handles at its nodes, and how many nodes lie between two handles. The gap is set
 * only with `show`. */
ZKANN_API int ZKANN_CALL K_AnnGetNodes(AnnHandle handle, uint32_t* show, uint32_t* gap);
ZKANN_API int ZKANN_CALL K_AnnSetNodes(AnnHandle handle, uint32_t show, uint32_t gap, uint32_t flags);

/* Gives a box that stays upright the turned rectangle that it would have had. Nothing is redrawn. */
#define ANN_EXTRA_RESTORE_ROTATION 2u

/* Always answers ANN_SUCCESS; an unknown operation or a bad handle does nothing. */
ZKANN_API int ZKANN_CALL K_AnnExtraData(AnnHandle handle, uint32_t operation, uint32_t unused);

#endif
