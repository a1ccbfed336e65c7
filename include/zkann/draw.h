/* Drawing objects: into their window, onto a printer, and for good into a bitmap.
 *
 * An object that is not visible hides its descendants. The device context is left as it was found. Drawing
 * that runs out of memory or of GDI objects stops, and answers ANN_ERR_NO_MEMORY. */
#ifndef ZKANN_DRAW_H
#define ZKANN_DRAW_H

#include "zkann/base.h"
#include "zkann/imaging.h"

/* Whether an encryptor's symbol is drawn (K_AnnSetRenderMode). */
#define ANN_RENDER_REALIZING 1u /* No. K_AnnRealize sets this while it draws, and the other afterwards. */
#define ANN_RENDER_NORMAL 2u

/* For the host's paint handler, after it has painted the image. Draws the object and the siblings in front of
 * it, with their descendants, handles and lock icons, in window coordinates. Only `clip` is painted, and
 * objects outside it cost next to nothing; null stands for all that the object covers. The frame around
 * several selected objects is always drawn whole.
 * ANN_ERR_INVALID_PARAMETER: `dc` is not a device context, or one that has been deleted. */
ZKANN_API int ZKANN_CALL K_AnnDraw(HDC dc, const RECT* clip, AnnHandle object);

/* Draws the object into any context, stretched from its bounds in its window over `destination` (logical
 * units; null for those same bounds) and cut to it, without handles or lock icons. A container takes its
 * descendants and the siblings in front of it along. Top and bottom may come in either order, and mirror
 * nothing.
 * ANN_ERR_INVALID_PARAMETER: `dc` is not a device context, or one that has been deleted; the destination is
 * empty or runs from right to left; or the object has no extent. */
ZKANN_API int ZKANN_CALL K_AnnPrint(HDC dc, const RECT* destination, AnnHandle object);

/* Burns the objects that K_AnnPrint would draw, except encryptors, into a bitmap that the host owns. `bounds`
 * is where the container (the object itself, or else its own) lies on the upright picture; null for all of
 * it.
 *
 * With `redactOnly` only redactions are burnt, and each keeps the pixels that it covers, unless it holds some
 * already. Those pixels are saved with the annotations: to remove something for good, pass 0.
 *
 * After a failure nothing has changed.
 * ANN_ERR_INVALID_PARAMETER: as for K_AnnPrint; or the bitmap is empty, borrowed or 16-bit grey. */
ZKANN_API int ZKANN_CALL K_AnnRealize(AnnBitmapRecord* bitmap, const RECT* bounds, AnnHandle object,
                                      uint32_t redactOnly);

/* Puts back the pixels that visible redactions (with `selectedOnly`, selected ones) have kept, and frees
 * them. The other arguments and the failures are those of K_AnnRealize. ANN_ERR_WRONG_KEY: locked redactions
 * were left as they are; all others were restored. */
ZKANN_API int ZKANN_CALL K_AnnUnrealize(AnnBitmapRecord* bitmap, const RECT* bounds, AnnHandle object,
                                        uint32_t selectedOnly);

#endif
