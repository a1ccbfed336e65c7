/* Between object coordinates and the window's, and help for a host that drags things itself. */
#ifndef ZKANN_COORDINATES_H
#define ZKANN_COORDINATES_H

#include "types.h"

#define ANN_CONVERT_TO_OBJECT 1 /* Reads `pixels` and writes `points`. */
#define ANN_CONVERT_TO_WINDOW 2 /* Reads `points` and writes `pixels`, rounding halves away from zero. */

/* Converts `count` points with the object's present zoom and scroll. Both arrays are needed, and another mode
 * is an invalid parameter. */
ZKANN_API int ZKANN_CALL K_AnnConvert(AnnHandle handle, POINT* pixels, AnnPointD* points, int count,
                                      int mode);

#define ANN_ADJUST_HORIZONTAL 1 /* Onto the base's row. */
#define ANN_ADJUST_VERTICAL 2   /* Onto the base's column. */
#define ANN_ADJUST_Y_TO_X 3     /* y takes the value of x. */
#define ANN_ADJUST_X_TO_Y 4     /* x takes the value of y. */

/* Constrains a point, in axes that are turned about the base by the angle. Any other mode leaves it alone. */
ZKANN_API int ZKANN_CALL K_AnnAdjustPoint(const AnnPointD* base, AnnPointD* point, double radians, int mode);

/* Confines the cursor to the object's bounds, or with `visibleOnly` to what the window shows of them, and
 * never widens the present clip. A `dragged` rectangle that is held at `hold` stays inside as a whole;
 * without `hold` the cursor is confined to it as well. Both are in window coordinates. `previous` receives
 * the clip to put back. All three may be null. Answers 1 when the clip was set, else 0. */
ZKANN_API int ZKANN_CALL K_AnnRestrictCursor(AnnHandle handle, const RECT* dragged, const POINT* hold,
                                             RECT* previous, uint32_t visibleOnly);

/* Changes nothing and answers ANN_SUCCESS. */
ZKANN_API int ZKANN_CALL K_AnnDebug2(void);

#endif
