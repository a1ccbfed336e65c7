/* The properties of objects.
 *
 * A getter answers ANN_ERR_NOT_SUPPORTED for a type without the property. A setter changes each object that
 * its flags reach, redraws it, and sends an ANN_NOTIFY_EVENT before and after a real change; the host may
 * cancel it for that object. A type without the property answers ANN_ERR_NOT_SUPPORTED, unless the call
 * recurses. A value out of range answers ANN_ERR_INVALID_PARAMETER, and so does a number that is not finite,
 * in an argument or in a field that a record's flags choose; nothing is changed then. Strings and pictures
 * are copied. Flags read back as 0 or 1. Set on an automation, a property is the default for the objects
 * that the user draws.
 *
 * A string getter takes a buffer and its size in characters. Without a buffer, the size receives the length
 * with the terminator, or 0 for no text. A buffer that is too small receives an empty string, and the answer
 * is ANN_ERR_INVALID_PARAMETER.
 *
 * An option record begins with its size (else ANN_ERR_STRUCT_SIZE) and with flags that choose the fields to
 * read or write. Its reserved field must be 0. */
#ifndef ZKANN_PROPERTIES_H
#define ZKANN_PROPERTIES_H

#include "imaging.h"
#include "types.h"

/* A number of the host's own; it is saved. */
ZKANN_API int ZKANN_CALL K_AnnGetTag(AnnHandle handle, uint32_t* tag);
ZKANN_API int ZKANN_CALL K_AnnSetTag(AnnHandle handle, uint32_t tag, uint32_t flags);

/* Bytes of the host's own; they are saved. The getter writes their number to `length`, and copies that many
 * when given a buffer, which must hold them all: ask for the number first. Setting 0 bytes clears them;
 * `bytes` must not be null even then. */
ZKANN_API int ZKANN_CALL K_AnnGetUserData(AnnHandle handle, void* buffer, uint32_t* length);
ZKANN_API int ZKANN_CALL K_AnnSetUserData(AnnHandle handle, const void* bytes, uint32_t length,
                                          uint32_t flags);

/* Hiding an object also hides its children and deselects it. `users` is for ANN_FLAG_USER. */
ZKANN_API int ZKANN_CALL K_AnnGetVisible(AnnHandle handle, uint32_t* visible);
ZKANN_API int ZKANN_CALL K_AnnSetVisible(AnnHandle handle, uint32_t visible, uint32_t flags,
                                         const wchar_t* users);

/* A hidden or locked object stays unselected, without an error. The other members of a group follow. */
ZKANN_API int ZKANN_CALL K_AnnGetSelected(AnnHandle handle, uint32_t* selected);
ZKANN_API int ZKANN_CALL K_AnnSetSelected(AnnHandle handle, uint32_t selected, uint32_t flags);

/* Whether a container's children are selected together. */
ZKANN_API int ZKANN_CALL K_AnnGetGrouping(AnnHandle handle, uint32_t* grouping);
ZKANN_API int ZKANN_CALL K_AnnSetGrouping(AnnHandle handle, uint32_t grouping, uint32_t flags);

/* The outline: its colour, its width (not negative) and an ANN_LINESTYLE_. */
ZKANN_API int ZKANN_CALL K_AnnGetForeColor(AnnHandle handle, COLORREF* color);
ZKANN_API int ZKANN_CALL K_AnnSetForeColor(AnnHandle handle, COLORREF color, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetLineWidth(AnnHandle handle, double* width);
ZKANN_API int ZKANN_CALL K_AnnSetLineWidth(AnnHandle handle, double width, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetLineStyle(AnnHandle handle, uint32_t* style);
ZKANN_API int ZKANN_CALL K_AnnSetLineStyle(AnnHandle handle, uint32_t style, uint32_t flags);

/* The fill: its colour, an ANN_FILLPATTERN_, and for polygons and closed curves an ANN_POLYFILL_. */
ZKANN_API int ZKANN_CALL K_AnnGetBackColor(AnnHandle handle, COLORREF* color);
ZKANN_API int ZKANN_CALL K_AnnSetBackColor(AnnHandle handle, COLORREF color, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetFillPattern(AnnHandle handle, uint32_t* pattern);
ZKANN_API int ZKANN_CALL K_AnnSetFillPattern(AnnHandle handle, uint32_t pattern, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetPolyFillMode(AnnHandle handle, uint32_t* mode);
ZKANN_API int ZKANN_CALL K_AnnSetPolyFillMode(AnnHandle handle, uint32_t mode, uint32_t flags);

/* An ANN_FILLMODE_. The alpha (0 to 255) is read and written only with ANN_FILLMODE_ALPHA; its pointer may be
 * null, and ANN_KEEP_ALPHA leaves it as it is. A text cannot be translucent. */
#define ANN_KEEP_ALPHA (-1)
ZKANN_API int ZKANN_CALL K_AnnGetFillMode(AnnHandle handle, uint32_t* mode, uint32_t* alpha);
ZKANN_API int ZKANN_CALL K_AnnSetFillMode(AnnHandle handle, uint32_t mode, int32_t alpha, uint32_t flags);

/* An ANN_ROP2_. ANN_ROP2_MASK and ANN_FILLMODE_TRANSLUCENT go together: setting either adjusts the other. A
 * hilite, redaction or text is an invalid parameter for the setter. */
ZKANN_API int ZKANN_CALL K_AnnGetROP2(AnnHandle handle, uint32_t* rop2);
ZKANN_API int ZKANN_CALL K_AnnSetROP2(AnnHandle handle, uint32_t rop2, uint32_t flags);

/* A pointer's head measures ArrowFactor times its line width plus ArrowAddend. */
#define ANN_POINTER_ARROW 0x1u /* Required. */
typedef struct AnnPointerOptions {
  uint32_t Size;
  uint32_t Flags;
  uint32_t ArrowFactor;
  uint32_t ArrowAddend;
  uint32_t Reserved;
} AnnPointerOptions;
/* For pointers, containers and automations. Both need ANN_POINTER_ARROW in Flags and a Reserved of 0, else
 * ANN_ERR_INVALID_PARAMETER; so does the getter for an object of another type, for which the setter answers
 * ANN_ERR_NOT_SUPPORTED. */
ZKANN_API int ZKANN_CALL K_AnnGetPointerOptions(AnnHandle handle, AnnPointerOptions* options, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnSetPointerOptions(AnnHandle handle, const AnnPointerOptions* options,
                                                uint32_t flags);

#define ANN_POINT_USE_BITMAP 0x1u
#define ANN_POINT_BITMAP 0x2u
#define ANN_POINT_TRANSPARENT 0x4u
#define ANN_POINT_TRANSPARENT_COLOR 0x8u
#define ANN_POINT_RADIUS 0x10u
#define ANN_POINT_BORDER_COLOR 0x20u
#define ANN_POINT_FILL_COLOR 0x40u
#define ANN_POINT_TRANSPARENT_FILL 0x80u
#define ANN_POINT_FIXED_SIZE 0x100u
typedef struct AnnPointOptions {
  uint32_t Size;
  uint32_t Flags;
  uint32_t UseBitmap;      /* Otherwise the point is a circle. */
  AnnBitmapRecord* Bitmap; /* The getter fills it with a copy, which the caller frees. */
  uint32_t BitmapSize;     /* sizeof(AnnBitmapRecord) */
  uint32_t Transparent;
  COLORREF TransparentColor;
  int32_t Radius;
  COLORREF BorderColor;
  uint32_t TransparentFill;
  COLORREF FillColor;
  uint32_t FixedSize; /* The circle does not follow the zoom. */
  uint32_t Reserved;
} AnnPointOptions;

/* For points and automations. An automation's bitmap is the library-wide picture of new points. The getter
 * answers ANN_ERR_INVALID_PARAMETER for an object of another type, and for a Reserved that is not 0; the
 * setter answers ANN_ERR_NOT_SUPPORTED for another type once a flag chooses a field other than the bitmap. */
ZKANN_API int ZKANN_CALL K_AnnGetPointOptions(AnnHandle handle, AnnPointOptions* options, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnSetPointOptions(AnnHandle handle, const AnnPointOptions* options,
                                              uint32_t flags);

#define ANN_ENCRYPT_ENCRYPTOR 0x1u
#define ANN_ENCRYPT_KEY 0x2u
#define ANN_ENCRYPT_NEVER_ENCRYPTED 0x8u
#define ANN_ENCRYPT_BITMAP 0x10u
#define ANN_ENCRYPT_SAVE_ENCRYPTOR_KEY 0x20u
#define ANN_ENCRYPT_SAVE_DECRYPTOR_KEY 0x40u
#define ANN_ENCRYPT_CLEAR_ENCRYPTOR_KEY 0x80u
#define ANN_ENCRYPT_CLEAR_DECRYPTOR_KEY 0x100u
#define ANN_ENCRYPT_VIEW_PERSPECTIVE 0x200u
typedef struct AnnEncryptOptions {
  uint32_t Size; /* A wrong size is an invalid parameter here. */
  uint32_t Flags;
  uint32_t Encryptor; /* Otherwise a decryptor. */
  uint32_t Key;
  uint32_t NeverEncrypted;
  AnnBitmapRecord* Bitmap;   /* The image to scramble. Not copied: it must outlive its use. */
  uint32_t SaveEncryptorKey; /* Whether files hold the key. */
  uint32_t SaveDecryptorKey;
  uint32_t ClearEncryptorKey; /* Whether K_AnnEncryptApply forgets the key. */
  uint32_t ClearDecryptorKey;
  uint32_t Reserved;
  uint32_t ViewPerspective; /* 0 to 8 on entry, whatever the flags. */
} AnnEncryptOptions;

/* For encrypt objects and automations; the getter answers ANN_ERR_INVALID_PARAMETER for another type, the
 * setter ANN_ERR_NOT_SUPPORTED once a flag chooses a field. A ViewPerspective outside 0 to 8 is an invalid
 * parameter too. */
ZKANN_API int ZKANN_CALL K_AnnGetEncryptOptions(AnnHandle handle, AnnEncryptOptions* options);
ZKANN_API int ZKANN_CALL K_AnnSetEncryptOptions(AnnHandle handle, const AnnEncryptOptions* options,
                                                uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnSetRenderMode(AnnHandle handle, uint32_t mode, uint32_t flags);

/* The image's resolution, by which the measuring types measure; 0 counts as 150. */
ZKANN_API int ZKANN_CALL K_AnnGetBitmapDpiX(AnnHandle handle, double* dpi);
ZKANN_API int ZKANN_CALL K_AnnSetBitmapDpiX(AnnHandle handle, double dpi, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetBitmapDpiY(AnnHandle handle, double* dpi);
ZKANN_API int ZKANN_CALL K_AnnSetBitmapDpiY(AnnHandle handle, double dpi, uint32_t flags);

/* What the measuring types show (ANN_SHOW_ bits), and the lengths of their gauges and tic marks. */
ZKANN_API int ZKANN_CALL K_AnnGetShowFlags(AnnHandle handle, uint32_t* show);
ZKANN_API int ZKANN_CALL K_AnnSetShowFlags(AnnHandle handle, uint32_t show, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetGaugeLength(AnnHandle handle, double* length);
ZKANN_API int ZKANN_CALL K_AnnSetGaugeLength(AnnHandle handle, double length, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetTicMarkLength(AnnHandle handle, double* length);
ZKANN_API int ZKANN_CALL K_AnnSetTicMarkLength(AnnHandle handle, double length, uint32_t flags);

/* An ANNUNIT_, its abbreviation (null sets the usual one) and the number of decimals. Every pointer of the
 * getter may be null. The setter passes over types that do not measure. */
ZKANN_API int ZKANN_CALL K_AnnGetUnit(AnnHandle handle, uint32_t* unit, wchar_t* abbreviation, uint32_t* size,
                                      uint32_t* precision);
ZKANN_API int ZKANN_CALL K_AnnGetUnitLen(AnnHandle handle, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnSetUnit(AnnHandle handle, uint32_t unit, const wchar_t* abbreviation,
                                      uint32_t precision, uint32_t flags);

/* The same for a protractor's angle, with an ANN_ANGLE_ unit; `acute` chooses the smaller of its two angles.
 * `size` always receives the abbreviation's size. The getter is for protractors and automations, and answers
 * ANN_ERR_INVALID_PARAMETER for another type; the setter passes over the other types. */
ZKANN_API int ZKANN_CALL K_AnnGetProtractorOptions(AnnHandle handle, uint32_t* acute, uint32_t* angleUnit,
                                                   uint32_t* size, wchar_t* abbreviation, uint32_t* precision,
                                                   double* radius);
ZKANN_API int ZKANN_CALL K_AnnSetProtractorOptions(AnnHandle handle, uint32_t acute, uint32_t angleUnit,
                                                   const wchar_t* abbreviation, uint32_t precision,
                                                   double radius, uint32_t flags);

/* What a protractor measures, in its unit. */
ZKANN_API int ZKANN_CALL K_AnnGetAngle(AnnHandle handle, double* angle);

/* What a click in run mode does: an ANN_LINK_ type (another is not supported), with a message and parameter
 * or with a text. The getter needs `type`, and writes only what the type uses. K_AnnGetHyperlinkLen, and so
 * the getter without a buffer, does not count the terminator. */
ZKANN_API int ZKANN_CALL K_AnnGetHyperlink(AnnHandle handle, uint32_t* type, uint32_t* message,
                                           uint32_t* param, wchar_t* text, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnGetHyperlinkLen(AnnHandle handle, uint32_t* length);
ZKANN_API int ZKANN_CALL K_AnnSetHyperlink(AnnHandle handle, uint32_t type, uint32_t message, uint32_t param,
                                           const wchar_t* text, uint32_t flags);

/* A locked object cannot be selected. Locking leaves locked objects their key, and an empty key locks
 * nothing. Unlocking answers ANN_ERR_WRONG_KEY when any object stays locked. A key is no secret: see
 * K_AnnGetUnlockKey. K_AnnShowLockedIcon chooses whether a locked object draws the lock icon. */
ZKANN_API int ZKANN_CALL K_AnnLock(AnnHandle handle, const wchar_t* key, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnUnlock(AnnHandle handle, const wchar_t* key, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetLocked(AnnHandle handle, uint32_t* locked);
ZKANN_API int ZKANN_CALL K_AnnShowLockedIcon(AnnHandle handle, uint32_t show, uint32_t flags);

/* The object's own string, valid until its lock changes; null when it is not locked. */
ZKANN_API const wchar_t* ZKANN_CALL K_AnnGetUnlockKey(AnnHandle handle);

/* Gives the objects of `oldUser` (null: of nobody) to `newUser`. Answers ANN_SUCCESS when all objects reached
 * changed hands, ANN_SOME_USERS_CHANGED when some did, and ANN_ERR_INVALID_PARAMETER when none did. */
#define ANN_SOME_USERS_CHANGED 8
ZKANN_API int ZKANN_CALL K_AnnSetUser(AnnHandle handle, const wchar_t* oldUser, const wchar_t* newUser,
                                      uint32_t flags);

/* The getter writes the whole record, Size and Mask included, and gives all groups; the setter needs the Size
 * (else ANN_ERR_STRUCT_SIZE) and a Reserved of 0, and takes the groups of the record's mask, adding them to
 * the object's. */
ZKANN_API int ZKANN_CALL K_AnnGetDotnetProperties(AnnHandle handle, AnnDotnetProperties* properties);
ZKANN_API int ZKANN_CALL K_AnnSetDotnetProperties(AnnHandle handle, const AnnDotnetProperties* properties,
                                                  uint32_t flags);

#endif
