/* The pictures of objects and of the library. The getters and setters follow the rules in properties.h. */
#ifndef ZKANN_PICTURES_H
#define ZKANN_PICTURES_H

#include "imaging.h"
#include "types.h"

/* The bitmap of a stamp, point or pushpin, or the pixels that a redaction was burnt over; and a pushpin's
 * second one. The getters lend the object's own bitmap until it changes (do not free it), or answer
 * ANN_ERR_NO_DATA. Setting null takes it away. A stamp that is given a bitmap loses its text and metafile. */
ZKANN_API int ZKANN_CALL K_AnnGetBitmap(AnnHandle handle, AnnBitmapRecord* bitmap, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnSetBitmap(AnnHandle handle, const AnnBitmapRecord* bitmap, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetSecondaryBitmap(AnnHandle handle, AnnBitmapRecord* bitmap, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnSetSecondaryBitmap(AnnHandle handle, const AnnBitmapRecord* bitmap,
                                                 uint32_t flags);

/* Whether the pixels of one colour (RGB or PALETTEINDEX) are left out of a stamp's or point's bitmap. */
ZKANN_API int ZKANN_CALL K_AnnGetTransparent(AnnHandle handle, uint32_t* transparent);
ZKANN_API int ZKANN_CALL K_AnnSetTransparent(AnnHandle handle, uint32_t transparent, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetTransparentColor(AnnHandle handle, COLORREF* color);
ZKANN_API int ZKANN_CALL K_AnnSetTransparentColor(AnnHandle handle, COLORREF color, uint32_t flags);

/* Whether a stamp has an outline around its picture. */
ZKANN_API int ZKANN_CALL K_AnnGetShowStampBorder(AnnHandle handle, uint32_t* show);
ZKANN_API int ZKANN_CALL K_AnnSetShowStampBorder(AnnHandle handle, uint32_t show, uint32_t flags);

/* The HMETAFILE or HENHMETAFILE of a stamp, hotspot or encryptor; the secondary one is a decryptor's. It
 * stays the object's, until it changes. An object without one gives its type's default picture, or answers
 * ANN_ERR_NO_DATA; the NoDefault forms give null instead. */
ZKANN_API int ZKANN_CALL K_AnnGetMetafile(AnnHandle handle, HANDLE* metafile);
ZKANN_API int ZKANN_CALL K_AnnGetSecondaryMetafile(AnnHandle handle, HANDLE* metafile);
ZKANN_API int ZKANN_CALL K_AnnGetMetafileNoDefault(AnnHandle handle, HANDLE* metafile);
ZKANN_API int ZKANN_CALL K_AnnGetSecondaryMetafileNoDefault(AnnHandle handle, HANDLE* metafile);

/* `which` is an AnnPicture (the metafile is then ignored), or says where a copy of the metafile goes. A stamp
 * that is given a metafile loses its text and bitmap. */
#define ANN_METAFILE_SECONDARY 0x7FFEu
#define ANN_METAFILE_PRIMARY 0x7FFFu
ZKANN_API int ZKANN_CALL K_AnnSetMetafile(AnnHandle handle, HANDLE metafile, uint32_t which, uint32_t flags);

/* The picture that K_AnnSetMetafile takes for an AnnPicture. The getter makes a copy, which the caller
 * deletes with DeleteEnhMetaFile or DeleteMetaFile. The setter copies; null brings the library's own back. */
ZKANN_API int ZKANN_CALL K_AnnGetPredefinedMetafile(uint32_t picture, HANDLE* metafile, uint32_t* enhanced);
ZKANN_API int ZKANN_CALL K_AnnSetPredefinedMetafile(uint32_t picture, HANDLE metafile);

/* The picture of new points. The getter makes a copy, which the caller frees. The setter copies; null brings
 * the library's own back. */
#define ANN_BITMAP_POINT 0u
ZKANN_API int ZKANN_CALL K_AnnGetPredefinedBitmap(uint32_t index, AnnBitmapRecord* bitmap, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnSetPredefinedBitmap(uint32_t index, const AnnBitmapRecord* bitmap);

#endif
