/* An object's text, font and name label. The getters and setters follow the rules in properties.h. */
#ifndef ZKANN_TEXT_H
#define ZKANN_TEXT_H

#include "types.h"

/* The text; for audio and video the file's name; for a ruler its length, which cannot be set. A stamp that is
 * given a text loses its picture. Rich text takes the text as its whole content, also in a walk of a tree,
 * and gives out its words without their formatting. */
ZKANN_API int ZKANN_CALL K_AnnGetText(AnnHandle handle, wchar_t* buffer, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnGetTextLen(AnnHandle handle, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnSetText(AnnHandle handle, const wchar_t* text, uint32_t flags);

/* The face, of fewer than ANN_FACE_SIZE characters. */
ZKANN_API int ZKANN_CALL K_AnnGetFontName(AnnHandle handle, wchar_t* buffer, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnGetFontNameLen(AnnHandle handle, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnSetFontName(AnnHandle handle, const wchar_t* face, uint32_t flags);

/* The font's height in object coordinates, and its styles. */
ZKANN_API int ZKANN_CALL K_AnnGetFontSize(AnnHandle handle, double* size);
ZKANN_API int ZKANN_CALL K_AnnSetFontSize(AnnHandle handle, double size, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetFontBold(AnnHandle handle, uint32_t* bold);
ZKANN_API int ZKANN_CALL K_AnnSetFontBold(AnnHandle handle, uint32_t bold, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetFontItalic(AnnHandle handle, uint32_t* italic);
ZKANN_API int ZKANN_CALL K_AnnSetFontItalic(AnnHandle handle, uint32_t italic, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetFontStrikeThrough(AnnHandle handle, uint32_t* strikeThrough);
ZKANN_API int ZKANN_CALL K_AnnSetFontStrikeThrough(AnnHandle handle, uint32_t strikeThrough, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetFontUnderline(AnnHandle handle, uint32_t* underline);
ZKANN_API int ZKANN_CALL K_AnnSetFontUnderline(AnnHandle handle, uint32_t underline, uint32_t flags);

/* An ANN_TEXTALIGN_, and an ANN_TEXTROTATE_. Another value answers ANN_ERR_NOT_SUPPORTED. */
ZKANN_API int ZKANN_CALL K_AnnGetTextAlign(AnnHandle handle, uint32_t* align);
ZKANN_API int ZKANN_CALL K_AnnSetTextAlign(AnnHandle handle, uint32_t align, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetTextRotate(AnnHandle handle, uint32_t* degrees);
ZKANN_API int ZKANN_CALL K_AnnSetTextRotate(AnnHandle handle, uint32_t degrees, uint32_t flags);

/* Whether a text pointer's tip stays where it is when the user moves its box. */
ZKANN_API int ZKANN_CALL K_AnnGetTextPointerFixed(AnnHandle handle, uint32_t* fixed);
ZKANN_API int ZKANN_CALL K_AnnSetTextPointerFixed(AnnHandle handle, uint32_t fixed, uint32_t flags);

/* Whether tokens such as "#Y" are replaced when the text is drawn. */
ZKANN_API int ZKANN_CALL K_AnnGetTextExpandTokens(AnnHandle handle, uint32_t* expand);
ZKANN_API int ZKANN_CALL K_AnnSetTextExpandTokens(AnnHandle handle, uint32_t expand, uint32_t flags);

#define ANN_TEXTOPTION_SHOW_TEXT 0x1u
#define ANN_TEXTOPTION_SHOW_BORDER 0x2u
#define ANN_TEXTOPTION_COLOR 0x4u
#define ANN_TEXTOPTION_RICH_BACK_COLOR 0x8u /* With ANN_TEXTOPTION_COLOR and ANN_TEXTOPTION_RICH_TEXT. */
#define ANN_TEXTOPTION_RICH_TEXT 0x10u      /* The other flags apply to rich text too. */
typedef struct AnnTextOptions {
  uint32_t Size;
  uint32_t Flags;
  uint32_t ShowText;
  uint32_t ShowBorder;
  COLORREF TextColor;
  COLORREF RichBackColor; /* Must be 0 for the getter. */
} AnnTextOptions;

/* The getter reads them from an object of any type. The setter answers ANN_ERR_NOT_SUPPORTED without
 * ANN_OPTION_TEXT_OPTIONS. */
ZKANN_API int ZKANN_CALL K_AnnGetTextOptions(AnnHandle handle, AnnTextOptions* options, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnSetTextOptions(AnnHandle handle, const AnnTextOptions* options, uint32_t flags);

#define ANN_NAME_SHOW 0x1u
#define ANN_NAME_TEXT 0x2u
#define ANN_NAME_TEXT_SIZE 0x4u /* Getter only: TextSize receives the name's length plus one. */
#define ANN_NAME_OFFSET 0x8u
#define ANN_NAME_RESTRICT 0x10u
#define ANN_NAME_FORE_COLOR 0x20u
#define ANN_NAME_BACK_COLOR 0x40u
#define ANN_NAME_BACK_TRANSPARENT 0x80u
#define ANN_NAME_FONT_BOLD 0x100u
#define ANN_NAME_FONT_ITALIC 0x200u
#define ANN_NAME_FONT_STRIKETHROUGH 0x400u
#define ANN_NAME_FONT_UNDERLINE 0x800u
#define ANN_NAME_FONT_FACE 0x1000u
#define ANN_NAME_FONT_SIZE 0x2000u

#pragma pack(push, 4)
typedef struct AnnFontRecord {
  uint32_t Size; /* Not used. */
  wchar_t Face[ANN_FACE_SIZE];
  uint32_t Bold;
  uint32_t Italic;
  uint32_t StrikeThrough;
  uint32_t Underline;
  double FontSize;
  COLORREF Color; /* Not used. */
} AnnFontRecord;

typedef struct AnnNameOptions {
  uint32_t Size;
  uint32_t Flags;
  uint32_t ShowName;
  wchar_t* Text;     /* The getter's buffer, or the new name; null or empty takes the name away. */
  uint32_t TextSize; /* Of the buffer, in characters. */
  double OffsetX;
  double OffsetY;
  uint32_t Restrict; /* The label stays inside the container. */
  COLORREF ForeColor;
  COLORREF BackColor;
  AnnFontRecord Font;
  uint32_t BackTransparent;
  uint32_t Reserved;
} AnnNameOptions;
#pragma pack(pop)

/* The label above an object. The getter reads the options of an object of any type; the setter answers
 * ANN_ERR_NOT_SUPPORTED for a container, which has no label. */
ZKANN_API int ZKANN_CALL K_AnnGetNameOptions(AnnHandle handle, AnnNameOptions* options, uint32_t size);
ZKANN_API int ZKANN_CALL K_AnnSetNameOptions(AnnHandle handle, const AnnNameOptions* options, uint32_t flags);

#pragma pack(push, 2)
typedef struct AnnTextToken {
  uint32_t Size;
  wchar_t Token;              /* The character that follows "#". */
  const wchar_t* Description; /* For the text page's menu. */
  const wchar_t* Value;       /* For ANN_TOKEN_STRING. */
  uint32_t Type;              /* An ANN_TOKEN_ */
  uint32_t Reserved;
} AnnTextToken;
#pragma pack(pop)

/* The token is valid only during the call, whose answer is ignored. */
typedef int(ZKANN_CALL* AnnTextTokenCallback)(int32_t count, int32_t index, const AnnTextToken* token,
                                              void* userData);

/* An automation's tokens, which start as twelve for the date and time. Inserting a token that exists replaces
 * it in its place, and copies the strings; deleting one that does not is no error. The enumeration visits a
 * copy of the table, so the callback may change it. ANN_ERR_INVALID_PARAMETER for a handle that is no
 * automation and for no callback; ANN_ERR_STRUCT_SIZE for a token of the wrong size. */
ZKANN_API int ZKANN_CALL K_AnnInsertTextTokenTable(AnnHandle automation, const AnnTextToken* token);
ZKANN_API int ZKANN_CALL K_AnnDeleteTextTokenTable(AnnHandle automation, wchar_t token);
ZKANN_API int ZKANN_CALL K_AnnClearTextTokenTable(AnnHandle automation);
ZKANN_API int ZKANN_CALL K_AnnEnumerateTextTokenTable(AnnHandle automation, AnnTextTokenCallback callback,
                                                      void* userData);

#endif
