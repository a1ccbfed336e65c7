/* The functions for hosts that keep their strings in 8 bits, in the system's ANSI code page (K_AnnSetlocaleA
 * is in library.h). Each takes what the function without the suffix A takes, with 8-bit strings and records,
 * and answers what it answers; that function's comment holds. A twin adds only these answers:
 * ANN_ERR_NO_MEMORY for a string that is no text of the code page, or for memory that it lacks;
 * ANN_ERR_INVALID_PARAMETER for a missing size pointer; and ANN_ERR_STRUCT_SIZE for an 8-bit record of the
 * wrong size. A null string stays null.
 *
 * The getters of strings take the buffer's size in bytes. Without a buffer they write the size that the text
 * needs, counted as the wide function counts it but in bytes, which in a double-byte code page may be more
 * than its characters; a buffer that is too small gets an empty string and ANN_ERR_INVALID_PARAMETER. A
 * getter that fails leaves the buffer alone. */
#ifndef ZKANN_ANSI_H
#define ZKANN_ANSI_H

#include "automation_settings.h"
#include "files.h"
#include "objects.h"
#include "properties.h"
#include "rich_text.h"
#include "text.h"
#include "toolbar.h"

#pragma pack(push, 4)
typedef struct AnnFontRecordA {
  uint32_t Size; /* Not used. */
  char Face[ANN_FACE_SIZE];
  uint32_t Bold;
  uint32_t Italic;
  uint32_t StrikeThrough;
  uint32_t Underline;
  double FontSize;
  COLORREF Color; /* Not used. */
} AnnFontRecordA;

/* As AnnNameOptions. The getter never reads the buffer that Text points to; TextSize is its size in bytes. */
typedef struct AnnNameOptionsA {
  uint32_t Size;
  uint32_t Flags;
  uint32_t ShowName;
  char* Text;
  uint32_t TextSize;
  double OffsetX;
  double OffsetY;
  uint32_t Restrict;
  COLORREF ForeColor;
  COLORREF BackColor;
  AnnFontRecordA Font;
  uint32_t BackTransparent;
  uint32_t Reserved;
} AnnNameOptionsA;
#pragma pack(pop)

#pragma pack(push, 1)
typedef struct AnnTextTokenA {
  uint32_t Size;
  char Token;
  const char* Description;
  const char* Value;
  uint32_t Type;
  uint32_t Reserved;
} AnnTextTokenA;
#pragma pack(pop)

#pragma pack(push, 4)
/* As AnnToolBarSubTool. */
typedef struct AnnToolBarSubToolA {
  uint32_t Size;
  uint32_t Tool;
  int32_t TextRow;
  const char* Text;
} AnnToolBarSubToolA;

/* As AnnToolBarButton, and of the same size. Only a group button (ANN_BUTTON_SUBTOOLS) has its sub-tool list
 * read. */
typedef struct AnnToolBarButtonA {
  uint32_t Size;
  uint32_t Flags;
  uint32_t Tool;
  uint32_t SubToolCount;
  AnnToolBarSubToolA* SubTools;
  AnnBitmapRecord* Image;
  AnnBitmapRecord* ActiveImage;
  uint32_t ImageRecordSize;
  int32_t TipRow;
  char* TipText;
} AnnToolBarButtonA;
#pragma pack(pop)

typedef int(ZKANN_CALL* AnnTextTokenCallbackA)(int32_t count, int32_t index, const AnnTextTokenA* token,
                                               void* userData);

/* Objects. */
ZKANN_API int ZKANN_CALL K_AnnEnumerateA(AnnHandle handle, AnnEnumerateCallback callback, void* userData,
                                         uint32_t flags, const char* users);
ZKANN_API int ZKANN_CALL K_AnnGroupA(AnnHandle container, uint32_t flags, const char* users);
ZKANN_API int ZKANN_CALL K_AnnUngroupA(AnnHandle container, uint32_t flags, const char* users);

/* Files. */
ZKANN_API int ZKANN_CALL K_AnnLoadA(const char* fileName, AnnHandle* object,
                                    const FileLibLoadOptions* options);
ZKANN_API int ZKANN_CALL K_AnnSaveA(const char* fileName, AnnHandle object, uint32_t format, uint32_t flags,
                                    const FileLibSaveOptionsA* options);
ZKANN_API int ZKANN_CALL K_AnnSaveOffsetA(int descriptor, uint32_t offset, uint32_t* sizeWritten,
                                          AnnHandle object, uint32_t format, uint32_t flags,
                                          const FileLibSaveOptionsA* options);
ZKANN_API int ZKANN_CALL K_AnnSaveMemoryA(AnnHandle object, uint32_t format, uint32_t flags, HGLOBAL* block,
                                          uint32_t* size, const FileLibSaveOptionsA* options);
ZKANN_API int ZKANN_CALL K_AnnFileInfoA(const char* fileName, AnnFileInfo* info, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnDeletePageA(const char* fileName, int32_t page);

/* Texts, fonts and name labels. K_AnnSetNameOptionsA answers ANN_ERR_INVALID_PARAMETER, and changes
 * nothing, for options without ANN_NAME_TEXT or without a name. */
ZKANN_API int ZKANN_CALL K_AnnGetTextA(AnnHandle handle, char* buffer, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnSetTextA(AnnHandle handle, const char* text, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetFontNameA(AnnHandle handle, char* buffer, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnSetFontNameA(AnnHandle handle, const char* face, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetNameOptionsA(AnnHandle handle, AnnNameOptionsA* options, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnSetNameOptionsA(AnnHandle handle, const AnnNameOptionsA* options,
                                              uint32_t flags);

/* Rich text. ANN_RTF_FORMAT_TEXT converts the plain text into `size` bytes, terminator included, and writes
 * its length without the terminator. ANN_RTF_FORMAT_RTF copies the stored bytes as they are, and answers
 * ANN_ERR_INVALID_PARAMETER, writing nothing but their size, when they do not fit into `size` bytes.
 * K_AnnSetTextRTFA takes RTF in the code page. */
ZKANN_API int ZKANN_CALL K_AnnGetTextRTFA(AnnHandle handle, uint32_t format, void* buffer, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnSetTextRTFA(AnnHandle handle, uint32_t format, const char* text,
                                          uint32_t flags);

/* Text tokens. A token character that is no character of the code page is 0. */
ZKANN_API int ZKANN_CALL K_AnnInsertTextTokenTableA(AnnHandle automation, const AnnTextTokenA* token);
ZKANN_API int ZKANN_CALL K_AnnDeleteTextTokenTableA(AnnHandle automation, char token);
ZKANN_API int ZKANN_CALL K_AnnEnumerateTextTokenTableA(AnnHandle automation, AnnTextTokenCallbackA callback,
                                                       void* userData);

/* Properties. K_AnnGetProtractorOptionsA needs `size` only with a buffer; K_AnnGetHyperlinkA leaves the
 * buffer alone for a link without a text. */
ZKANN_API int ZKANN_CALL K_AnnGetUnitA(AnnHandle handle, uint32_t* unit, char* abbreviation, uint32_t* size,
                                       uint32_t* precision);
ZKANN_API int ZKANN_CALL K_AnnSetUnitA(AnnHandle handle, uint32_t unit, const char* abbreviation,
                                       uint32_t precision, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetProtractorOptionsA(AnnHandle handle, uint32_t* acute, uint32_t* angleUnit,
                                                    uint32_t* size, char* abbreviation, uint32_t* precision,
                                                    double* radius);
ZKANN_API int ZKANN_CALL K_AnnSetProtractorOptionsA(AnnHandle handle, uint32_t acute, uint32_t angleUnit,
                                                    const char* abbreviation, uint32_t precision,
                                                    double radius, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetHyperlinkA(AnnHandle handle, uint32_t* type, uint32_t* message,
                                            uint32_t* param, char* text, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnSetHyperlinkA(AnnHandle handle, uint32_t type, uint32_t message, uint32_t param,
                                            const char* text, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnLockA(AnnHandle handle, const char* key, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnUnlockA(AnnHandle handle, const char* key, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnSetUserA(AnnHandle handle, const char* oldUser, const char* newUser,
                                       uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnSetVisibleA(AnnHandle handle, uint32_t visible, uint32_t flags,
                                          const char* users);

/* The tool bar. K_AnnGetToolBarButtonsA with an array writes no count: ask for it first without one. What it
 * gives, the strings, lists and pictures, is freed with K_AnnFreeToolBarButtonsA. */
ZKANN_API int ZKANN_CALL K_AnnCreateToolBarA(HWND owner, const POINT* position, uint32_t alignment,
                                             uint32_t show, HWND* toolBar, uint32_t count,
                                             const AnnToolBarButtonA* buttons);
ZKANN_API int ZKANN_CALL K_AnnSetToolBarButtonsA(HWND toolBar, const AnnToolBarButtonA* buttons,
                                                 uint32_t count);
ZKANN_API int ZKANN_CALL K_AnnGetToolBarButtonsA(HWND toolBar, AnnToolBarButtonA* buttons,
                                                 uint32_t recordSize, uint32_t* count);
ZKANN_API int ZKANN_CALL K_AnnFreeToolBarButtonsA(AnnToolBarButtonA* buttons, uint32_t count);

/* The automation's texts and permissions. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoTextA(AnnHandle automation, uint32_t item, char* buffer, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnSetAutoTextA(AnnHandle automation, uint32_t item, const char* text);
ZKANN_API int ZKANN_CALL K_AnnSetAutoMenuItemEnableA(AnnHandle handle, int32_t type, uint32_t item,
                                                     uint32_t state, uint32_t flags, const char* users);

#endif
