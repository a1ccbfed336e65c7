/* What a host needs around its annotations: bitmaps, image files, descriptors, and load and save options. */
#ifndef ZKANN_IMAGING_H
#define ZKANN_IMAGING_H

#include "base.h"

/* The order of the colours within a pixel of 16 (5 bits each), 24 or 32 bits (alpha last). Pixels of 1, 4 and
 * 8 bits are palette indexes, the leftmost in a byte's highest bits, whatever the order. */
#define ANN_ORDER_RGB 0
#define ANN_ORDER_BGR 1  /* As in a device-independent bitmap. */
#define ANN_ORDER_GRAY 2 /* With 16 bits: 65,536 levels from black to white. It can't be drawn into. */

/* View perspectives: the sides of the upright picture at which row 0 and column 0 lie. */
#define ANN_VIEW_TOP_LEFT 1
#define ANN_VIEW_TOP_RIGHT 2
#define ANN_VIEW_BOTTOM_RIGHT 3
#define ANN_VIEW_BOTTOM_LEFT 4
#define ANN_VIEW_LEFT_TOP 5
#define ANN_VIEW_RIGHT_TOP 6
#define ANN_VIEW_RIGHT_BOTTOM 7
#define ANN_VIEW_LEFT_BOTTOM 8

/* AnnBitmapRecord.Flags */
#define ANN_BITMAP_ALLOCATED 0x1 /* The record has pixels. */
#define ANN_BITMAP_BORROWED 0x2  /* They are an object's: read-only, and gone when its picture changes. */

/* Image file formats that K_BitmapSave writes. */
#define ANN_IMAGE_TIFF 1
#define ANN_IMAGE_BMP 2
#define ANN_IMAGE_PNG 3
#define ANN_IMAGE_JPEG 4

/* FileLibSaveOptions.PageFlags. With neither, the file is written anew; both together are refused. */
#define ANN_SAVE_REPLACE_PAGE 0x400
#define ANN_SAVE_INSERT_PAGE 0x800
/* FileLibSaveOptions.PageNumber, when inserting: after the last page. */
#define ANN_PAGE_APPEND (-1)
/* FileLibSaveOptions.AnnotationFlags */
#define ANN_SAVE_EXTENDED_PROPERTIES 0x20

/* Modes of K_FileOpen. */
#define ANN_OPEN_READ 0
#define ANN_OPEN_READ_WRITE 1
#define ANN_OPEN_CREATE 2 /* For reading and writing; an existing file is emptied. */

#define ANN_SAVE_TEXT_LENGTH 255

#pragma pack(push, 4)

/* A bitmap; 168 bytes. The library fills every field, and the host only reads them. A record of zeros is an
 * empty bitmap. Assigning a record gives a second name for the same bitmap, not a copy. */
typedef struct AnnBitmapRecord {
  uint32_t Size;
  uint32_t Flags;
  int32_t Width; /* Of the stored rows: view perspectives 5 to 8 show the picture Height wide. */
  int32_t Height;
  int32_t BitsPerPixel;
  uint32_t BytesPerLine; /* A multiple of 4. */
  uint32_t Order;
  uint32_t ViewPerspective;
  uint32_t ColorCount; /* Palette entries: 2^BitsPerPixel up to 8 bits, else 0. */
  int32_t XResolution; /* Dots per inch; 0 when unknown. */
  int32_t YResolution;
  uint32_t Key; /* The library's own. */
  uint32_t Reserved[30];
} AnnBitmapRecord;

/* A metafile picture, as events show it to the host. */
typedef struct AnnMetafileInfo {
  HANDLE Handle; /* An HENHMETAFILE when Enhanced is set, else an HMETAFILE. */
  uint32_t Enhanced;
  int32_t WindowLeft; /* The picture's extent in its own units. */
  int32_t WindowTop;
  int32_t WindowWidth;
  int32_t WindowHeight;
  int32_t ViewportWidth; /* Its natural size in pixels; 0 when unknown. */
  int32_t ViewportHeight;
  int32_t XResolution; /* Pixels per inch. */
  int32_t YResolution;
} AnnMetafileInfo;

/* Options for loading annotations and images; 44 bytes. */
typedef struct FileLibLoadOptions {
  uint32_t Size;
  uint32_t Reserved1[4];
  int32_t PageNumber; /* From 1; 0 stands for 1. */
  uint32_t Reserved2[5];
} FileLibLoadOptions;

#pragma pack(pop)
#pragma pack(push, 1)

/* Options for saving annotations and images; 1,905 bytes. */
typedef struct FileLibSaveOptions {
  uint32_t Size;
  uint32_t Reserved1[2];
  uint32_t PageFlags;
  uint32_t Reserved2;
  int32_t PageNumber; /* From 1, or ANN_PAGE_APPEND. */
  uint8_t Reserved3[1355];
  WCHAR ReservedText[ANN_SAVE_TEXT_LENGTH];
  uint32_t Reserved4[3];
  uint32_t AnnotationFlags;
} FileLibSaveOptions;

/* The same for the functions with the suffix A; 1,650 bytes. */
typedef struct FileLibSaveOptionsA {
  uint32_t Size;
  uint32_t Reserved1[2];
  uint32_t PageFlags;
  uint32_t Reserved2;
  int32_t PageNumber;
  uint8_t Reserved3[1355];
  char ReservedText[ANN_SAVE_TEXT_LENGTH];
  uint32_t Reserved4[3];
  uint32_t AnnotationFlags;
} FileLibSaveOptionsA;

#pragma pack(pop)

/* Every function here answers ANN_ERR_INVALID_PARAMETER for a null pointer that it needs or a bitmap without
 * pixels, ANN_ERR_STRUCT_SIZE for a `size` or Size that is not the record's, and ANN_ERR_NO_MEMORY.
 *
 * One that makes a bitmap overwrites the record, without freeing what it held, and only on success. The host
 * frees the bitmap with K_BitmapFree. */

/* Makes a black bitmap (palette entry 0; opaque with 32 bits) of 1, 4, 8, 16, 24 or 32 bits per pixel and
 * less than 2 GB. `palette` has 2^bitsPerPixel entries and is read only up to 8 bits; null gives a ramp from
 * black to white. */
ZKANN_API int ZKANN_CALL K_BitmapCreate(AnnBitmapRecord* bitmap, uint32_t size, int32_t width, int32_t height,
                                        int32_t bitsPerPixel, uint32_t order, uint32_t viewPerspective,
                                        const RGBQUAD* palette);

/* Makes a copy, of a borrowed bitmap too. It costs no memory until one of the two changes. */
ZKANN_API int ZKANN_CALL K_BitmapCopy(AnnBitmapRecord* copy, uint32_t size, const AnnBitmapRecord* source);

/* Loads a page of an image file at its stored depth: TIFF, whatever else Windows has a codec for, or a
 * metafile (as 24-bit pixels on white). Null options mean page 1. ANN_ERR_FILE_OPEN, ANN_ERR_FILE_READ,
 * ANN_ERR_PAGE_NOT_FOUND; ANN_ERR_FILE_FORMAT for a file that is damaged or no image. */
ZKANN_API int ZKANN_CALL K_BitmapLoad(const WCHAR* fileName, AnnBitmapRecord* bitmap, uint32_t size,
                                      const FileLibLoadOptions* options);

/* The same from the contents of such a file. */
ZKANN_API int ZKANN_CALL K_BitmapLoadMemory(const void* bytes, size_t byteCount, AnnBitmapRecord* bitmap,
                                            uint32_t size, const FileLibLoadOptions* options);

/* Saves the bitmap in an ANN_IMAGE_ format; a failure (ANN_ERR_FILE_OPEN, ANN_ERR_FILE_WRITE) leaves an
 * existing file as it was. Options may be null.
 *
 * Depth and pixel values are kept, as a scrambled area needs, except by JPEG and with 16 bits: of those, BMP
 * keeps only colour and TIFF only grey.
 *
 * A TIFF page also gets the tags that K_AnnSaveTag has queued, and success empties that queue. With a page
 * flag the other pages of an existing TIFF are kept and nothing of a replaced page stays in the file:
 * ANN_ERR_PAGE_NOT_FOUND for a page it lacks, ANN_ERR_FILE_FORMAT when it is damaged or no TIFF,
 * ANN_ERR_NOT_SUPPORTED when its pages can't be moved (BigTIFF, old-style JPEG). The other formats have no
 * pages and answer ANN_ERR_NOT_SUPPORTED to a page flag. */
ZKANN_API int ZKANN_CALL K_BitmapSave(const WCHAR* fileName, const AnnBitmapRecord* bitmap, uint32_t format,
                                      const FileLibSaveOptions* options);

/* Stretches the upright picture over `destination`, inside `clip` unless that is null; both are in logical
 * units. Alpha is not applied. */
ZKANN_API int ZKANN_CALL K_BitmapPaint(HDC dc, const AnnBitmapRecord* bitmap, const RECT* destination,
                                       const RECT* clip);

/* Read and write `rowCount` stored rows from `firstRow` on, BytesPerLine bytes each.
 * ANN_ERR_INVALID_PARAMETER for rows outside the bitmap, a smaller buffer, or writing to a borrowed bitmap.
 */
ZKANN_API int ZKANN_CALL K_BitmapGetRows(const AnnBitmapRecord* bitmap, int32_t firstRow, int32_t rowCount,
                                         void* buffer, size_t bufferSize);
ZKANN_API int ZKANN_CALL K_BitmapPutRows(AnnBitmapRecord* bitmap, int32_t firstRow, int32_t rowCount,
                                         const void* buffer, size_t bufferSize);

/* The RGB colour of a point of the upright picture; ANN_ERR_INVALID_PARAMETER outside it. */
ZKANN_API int ZKANN_CALL K_BitmapGetPixel(const AnnBitmapRecord* bitmap, int32_t x, int32_t y,
                                          COLORREF* color);

/* Copies the ColorCount palette entries; ANN_ERR_INVALID_PARAMETER when `capacity` is less. */
ZKANN_API int ZKANN_CALL K_BitmapGetPalette(const AnnBitmapRecord* bitmap, RGBQUAD* entries,
                                            uint32_t capacity);

/* Frees the bitmap and empties the record. A borrowed or empty record is only emptied. */
ZKANN_API int ZKANN_CALL K_BitmapFree(AnnBitmapRecord* bitmap);

/* Opens a file for the functions that take a descriptor; ANN_ERR_FILE_OPEN when it does not open.
 *
 * A descriptor is a Windows file handle held in an int, not a C run-time's descriptor, which would mean
 * nothing to a library built with another run-time. Use LongToHandle(descriptor) to read and write the file
 * yourself, and HandleToLong to pass a file that you opened with CreateFile. */
ZKANN_API int ZKANN_CALL K_FileOpen(const WCHAR* fileName, uint32_t mode, int* descriptor);
ZKANN_API int ZKANN_CALL K_FileClose(int descriptor);

/* Fill a record with its size and the defaults: page 1, no flags. */
ZKANN_API int ZKANN_CALL K_GetDefaultLoadOptions(FileLibLoadOptions* options, uint32_t size);
ZKANN_API int ZKANN_CALL K_GetDefaultSaveOptions(FileLibSaveOptions* options, uint32_t size);

#endif
