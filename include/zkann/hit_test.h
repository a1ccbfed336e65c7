/* What lies under a point, what is selected, and the pixels that an object covers. */
#ifndef ZKANN_HIT_TEST_H
#define ZKANN_HIT_TEST_H

#include "imaging.h"
#include "types.h"

typedef struct AnnHitTestInfo {
  uint32_t Size;
  int32_t HandleIndex; /* -1 when a selected object was hit, but none of its handles. */
  uint32_t HandleId;
  uint32_t Reserved;
} AnnHitTestInfo;

/* Finds what is in front at a window point, in the container's whole tree. Hidden and locked objects are
 * never hit, and handles only in design mode. `code` receives an ANN_HIT_ value and `object` the object: the
 * root itself where nothing else is, the container for its frame around the selection, null outside. A point
 * that hits a handle is moved onto its centre. `info` may be null; otherwise `size` must be its size, else
 * ANN_ERR_STRUCT_SIZE. A handle that is no container is an invalid parameter, here and in K_AnnSelectPoint.
 */
ZKANN_API int ZKANN_CALL K_AnnHitTest(AnnHandle container, POINT* point, uint32_t* code, AnnHandle* object,
                                      AnnHitTestInfo* info, uint32_t size);

/* Adds the object that K_AnnHitTest finds to the selection, unless it is a container. */
ZKANN_API int ZKANN_CALL K_AnnSelectPoint(AnnHandle container, POINT* point);

/* The selected objects among the object and its descendants, back to front. `items` must have room for all.
 */
ZKANN_API int ZKANN_CALL K_AnnGetSelectCount(AnnHandle handle, uint32_t* count);
ZKANN_API int ZKANN_CALL K_AnnGetSelectItems(AnnHandle handle, AnnHandle* items);
/* In window coordinates, with their handles; empty when there are none. */
ZKANN_API int ZKANN_CALL K_AnnGetSelectRect(AnnHandle handle, RECT* rect);

/* Maps object coordinates onto an image: x * XNumerator / XDenominator + XOffset, and y likewise. */
typedef struct AnnRgnXform {
  /* ANN_VIEW_TOP_LEFT; or, about the object's own centre, 4 mirrors it top to bottom, 6 turns it a quarter
   * clockwise and 8 three quarters. */
  int32_t ViewPerspective;
  int32_t XNumerator, XDenominator;
  int32_t YNumerator, YDenominator;
  int32_t XOffset, YOffset;
} AnnRgnXform;

/* The inside of a box, an ellipse, a list of points or a curve, in object coordinates or through `xform`. A
 * box includes its right and bottom edges, and an ellipse its pen. The caller deletes the region.
 *
 * ANN_ERR_INVALID_PARAMETER for containers, lines, pointers, points, rulers, cross-products, protractors,
 * audio, video and pushpins, for an object short of points, for a shape too large for a region, for a
 * denominator of 0 and for any other perspective. */
ZKANN_API int ZKANN_CALL K_AnnGetRgnHandle(AnnHandle handle, const AnnRgnXform* xform, HRGN* region);

/* The number of pixels in that region; ANN_ERR_INVALID_PARAMETER also when it does not fit into 32 bits. */
ZKANN_API int ZKANN_CALL K_AnnGetArea(AnnHandle handle, uint32_t* pixels);

#endif
