/* Moving, resizing, turning and mirroring objects, and keeping them fixed in the window. */
#ifndef ZKANN_TRANSFORM_H
#define ZKANN_TRANSFORM_H

#include "types.h"

/* These five change the geometry of each object that the flags reach, in its own coordinates, and send no
 * event. Without a centre, each object's own counts. Unless the call recurses, an object that the flags
 * filter out answers ANN_ERR_NOT_SUPPORTED.
 *
 * Audio, video, buttons, hotspots, notes, pushpins, rich text, encryptors and text pointers stay upright:
 * only their centre follows a turn or a mirroring. A text pointer's fixed tip stays behind in a move or a
 * resize.
 *
 * A decryptor whose pixels are scrambled never changes. It ends a move with ANN_ERR_INVALID_PARAMETER and a
 * turn with ANN_ERR_NOT_SUPPORTED.
 *
 * A number that is not finite answers ANN_ERR_INVALID_PARAMETER. So does an object whose geometry would come
 * out beyond the doubles; it is left as it was, and the walk ends there. */
ZKANN_API int ZKANN_CALL K_AnnMove(AnnHandle handle, double dx, double dy, uint32_t flags);
/* The handle of a point is an invalid parameter. */
ZKANN_API int ZKANN_CALL K_AnnResize(AnnHandle handle, double scaleX, double scaleY, const AnnPointD* center,
                                     uint32_t flags);
/* Clockwise. */
ZKANN_API int ZKANN_CALL K_AnnRotate(AnnHandle handle, double degrees, const AnnPointD* center,
                                     uint32_t flags);
/* Left to right. */
ZKANN_API int ZKANN_CALL K_AnnReverse(AnnHandle handle, const AnnPointD* center, uint32_t flags);
/* Top to bottom. */
ZKANN_API int ZKANN_CALL K_AnnFlip(AnnHandle handle, const AnnPointD* center, uint32_t flags);

/* Clockwise: of a box's bottom edge, of a line, pointer or ruler, or of a container's frame around the
 * selection. 0 for the other types. */
ZKANN_API int ZKANN_CALL K_AnnGetRotateAngle(AnnHandle handle, double* radians);

#define ANN_ROTATE_SHOW_HANDLES 0x1u
#define ANN_ROTATE_RESET \
  0x2u /* When setting: the handles return to their first places at the next drawing. */

typedef struct AnnRotateOptions {
  uint32_t Size;
  uint32_t Flags; /* ANN_ROTATE_ */
  uint32_t ShowHandles;
  uint32_t Reserved;
} AnnRotateOptions;

/* An option record as properties.h describes it; the getter reads an object of any type. A container's also
 * governs its frame around the selection. */
ZKANN_API int ZKANN_CALL K_AnnGetRotateOptions(AnnHandle handle, AnnRotateOptions* options, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnSetRotateOptions(AnnHandle handle, const AnnRotateOptions* options,
                                               uint32_t flags);

/* A fixed object ignores its container's zoom and scroll: its coordinates are window pixels. With `adjust`,
 * its geometry and sizes are converted so that it looks as it did. The setter passes over containers,
 * redactions and encryptors, and ends with ANN_SUCCESS when the host cancels an ANN_EVENT_FIXED. Under a zoom
 * so great that the converted numbers would not be finite, `adjust` answers ANN_ERR_INVALID_PARAMETER and
 * leaves the object as it was. */
ZKANN_API int ZKANN_CALL K_AnnGetFixed(AnnHandle handle, uint32_t* fixed);
ZKANN_API int ZKANN_CALL K_AnnSetFixed(AnnHandle handle, uint32_t fixed, uint32_t adjust, uint32_t flags);

/* Whether the pen's width, and the font's size, ignore the zoom. The setters take only 0 and 1. */
ZKANN_API int ZKANN_CALL K_AnnGetLineFixedWidth(AnnHandle handle, uint32_t* fixed);
ZKANN_API int ZKANN_CALL K_AnnSetLineFixedWidth(AnnHandle handle, uint32_t fixed, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetTextFixedSize(AnnHandle handle, uint32_t* fixed);
ZKANN_API int ZKANN_CALL K_AnnSetTextFixedSize(AnnHandle handle, uint32_t fixed, uint32_t flags);

/* Pushing remembers whether each object is fixed and unfixes it, say for printing; popping brings that back.
 * Both adjust. Popping what was never pushed changes nothing. */
ZKANN_API int ZKANN_CALL K_AnnPushFixedState(AnnHandle handle, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnPopFixedState(AnnHandle handle, uint32_t flags);

/* Whether the flags reach a fixed object that, with its name, meets the window rectangle; without a
 * rectangle, any fixed object. If so, the host must repaint rather than scroll those pixels. */
ZKANN_API int ZKANN_CALL K_AnnIsFixedInRect(AnnHandle handle, const RECT* rect, uint32_t* found,
                                            uint32_t flags);

#endif
