/* The one window message by which the library tells the host what happens, and its records.
 *
 * The host may call the library while it handles the message, and may destroy any object. */
#ifndef ZKANN_EVENTS_H
#define ZKANN_EVENTS_H

#include "imaging.h"
#include "types.h"

/* Sent to the object's window. wParam is an ANN_NOTIFY_ code; lParam is the object unless said otherwise. */
#define ANN_MSG_EVENT (WM_USER + 0x200)

#define ANN_NOTIFY_TOOL_CHECKED 0u      /* lParam: the tool. Answer it with K_AnnSetTool. */
#define ANN_NOTIFY_TOOLBAR_CREATED 1u   /* lParam: the tool bar's window. */
#define ANN_NOTIFY_TOOLBAR_DESTROYED 2u /* lParam: the tool bar's window. */
#define ANN_NOTIFY_ACTIVATED 3u
#define ANN_NOTIFY_DEACTIVATED 4u
#define ANN_NOTIFY_INSERTED 5u
#define ANN_NOTIFY_REMOVED 6u
#define ANN_NOTIFY_CREATE_BEGIN 7u
#define ANN_NOTIFY_CREATE_END 8u
#define ANN_NOTIFY_CLICKED 9u
#define ANN_NOTIFY_CONTAINER_CHANGED 10u
#define ANN_NOTIFY_OBJECT_CHANGED 11u
#define ANN_NOTIFY_SELECTION_CHANGED 12u
#define ANN_NOTIFY_LOCKED 13u
#define ANN_NOTIFY_UNLOCKED 14u
#define ANN_NOTIFY_HYPERLINK 15u
#define ANN_NOTIFY_HYPERLINK_DIALOG 16u
#define ANN_NOTIFY_MOUSE_DOWN 17u   /* lParam: AnnMouseRecord*. */
#define ANN_NOTIFY_MOUSE_MOVE 18u   /* lParam: AnnMouseRecord*. */
#define ANN_NOTIFY_MOUSE_UP 19u     /* lParam: AnnMouseRecord*. */
#define ANN_NOTIFY_CONTEXT_MENU 20u /* lParam: the menu about to be shown. */
#define ANN_NOTIFY_EVENT 21u        /* lParam: AnnEventRecord*. Only for objects under an automation. */
#define ANN_NOTIFY_DRAW_POINTS 27u  /* lParam: AnnDrawPointsRecord*. */
#define ANN_NOTIFY_CHANGED 28u
#define ANN_NOTIFY_USER_COMMAND_FIRST 256u /* The host's own items of the context menu. */
#define ANN_NOTIFY_USER_COMMAND_LAST 511u

/* AnnEventRecord.Event: changes of a property. */
#define ANN_EVENT_TAG 1u
#define ANN_EVENT_VISIBLE 2u
#define ANN_EVENT_SELECTED 3u
#define ANN_EVENT_FONT_BOLD 4u
#define ANN_EVENT_FONT_ITALIC 5u
#define ANN_EVENT_FONT_STRIKETHROUGH 6u
#define ANN_EVENT_FONT_UNDERLINE 7u
#define ANN_EVENT_LINE_WIDTH 8u
#define ANN_EVENT_LINE_STYLE 9u
#define ANN_EVENT_FILL_PATTERN 10u
#define ANN_EVENT_FILL_MODE 11u
#define ANN_EVENT_POLY_FILL_MODE 12u
#define ANN_EVENT_FONT_SIZE 13u
#define ANN_EVENT_FORE_COLOR 14u
#define ANN_EVENT_BACK_COLOR 15u
#define ANN_EVENT_TRANSPARENT_COLOR 16u
#define ANN_EVENT_TRANSPARENT 17u
#define ANN_EVENT_FONT_NAME 18u
#define ANN_EVENT_TEXT 19u
#define ANN_EVENT_ROP2 20u
#define ANN_EVENT_BITMAP 21u
#define ANN_EVENT_SECONDARY_BITMAP 22u
#define ANN_EVENT_METAFILE 23u
#define ANN_EVENT_SECONDARY_METAFILE 24u
#define ANN_EVENT_NAME_FORE_COLOR 30u
#define ANN_EVENT_NAME_BACK_COLOR 31u
#define ANN_EVENT_SHOW_NAME 32u
#define ANN_EVENT_NAME_OFFSET 33u
#define ANN_EVENT_NAME_RESTRICT 34u
#define ANN_EVENT_NAME_BACK_TRANSPARENT 35u
#define ANN_EVENT_NAME_TEXT 36u
#define ANN_EVENT_NAME_FONT_NAME 37u
#define ANN_EVENT_NAME_FONT_BOLD 38u
#define ANN_EVENT_NAME_FONT_ITALIC 39u
#define ANN_EVENT_NAME_FONT_STRIKETHROUGH 40u
#define ANN_EVENT_NAME_FONT_UNDERLINE 41u
#define ANN_EVENT_NAME_FONT_SIZE 42u
#define ANN_EVENT_POINT_USE_BITMAP 50u
#define ANN_EVENT_POINT_RADIUS 51u
#define ANN_EVENT_POINT_BORDER_COLOR 52u
#define ANN_EVENT_POINT_FILL_COLOR 53u
#define ANN_EVENT_POINT_TRANSPARENT_FILL 54u
#define ANN_EVENT_POINT_FIXED_SIZE 55u
#define ANN_EVENT_SHOW_NODES 60u
#define ANN_EVENT_NODE_GAP 61u
#define ANN_EVENT_HYPERLINK 62u
#define ANN_EVENT_GAUGE_LENGTH 70u
#define ANN_EVENT_TICMARK_LENGTH 71u
#define ANN_EVENT_BITMAP_DPI_X 72u
#define ANN_EVENT_BITMAP_DPI_Y 73u
#define ANN_EVENT_UNIT 74u
#define ANN_EVENT_SHOW_FLAGS 75u
#define ANN_EVENT_PROTRACTOR_OPTIONS 76u
#define ANN_EVENT_ENCRYPTOR 80u
#define ANN_EVENT_ENCRYPT_KEY 81u
#define ANN_EVENT_NEVER_ENCRYPTED 82u
#define ANN_EVENT_ENCRYPT_BITMAP 83u
#define ANN_EVENT_SAVE_ENCRYPTOR_KEY 84u
#define ANN_EVENT_SAVE_DECRYPTOR_KEY 85u
#define ANN_EVENT_AUTO_NOTE_BACK_COLOR 112u
#define ANN_EVENT_AUTO_HILITE_BACK_COLOR 113u
#define ANN_EVENT_AUTO_REDACT_BACK_COLOR 114u
#define ANN_EVENT_AUTO_ENCRYPT_METAFILE 115u
#define ANN_EVENT_AUTO_DECRYPT_METAFILE 116u
#define ANN_EVENT_AUTO_HOTSPOT_METAFILE 117u
#define ANN_EVENT_TEXT_ALIGN 118u
#define ANN_EVENT_TEXT_ROTATE 119u
#define ANN_EVENT_TEXT_FLAG 120u
#define ANN_EVENT_FIXED 122u

/* Steps of a drag. */
#define ANN_EVENT_MOVE 90u
#define ANN_EVENT_MOVE_POINT 91u
#define ANN_EVENT_RESIZE 92u
#define ANN_EVENT_ROTATE 93u
#define ANN_EVENT_MOVE_RECT_POINT 94u

/* Operations. */
#define ANN_EVENT_UNDO 100u
#define ANN_EVENT_CUT 101u
#define ANN_EVENT_PASTE 102u
#define ANN_EVENT_DESTROY 103u
#define ANN_EVENT_SELECT_ALL 104u
#define ANN_EVENT_BRING_TO_FRONT 105u
#define ANN_EVENT_SEND_TO_BACK 106u
#define ANN_EVENT_LOCK 107u   /* String: the key. */
#define ANN_EVENT_UNLOCK 108u /* String: the key offered. */
#define ANN_EVENT_LOCK_COMMAND 109u
#define ANN_EVENT_UNLOCK_COMMAND 110u
#define ANN_EVENT_INSERT 111u /* Object: the target container. */
#define ANN_EVENT_MOVE_SELECTED 123u
#define ANN_EVENT_RESIZE_SELECTED 124u
#define ANN_EVENT_ROTATE_SELECTED 125u
#define ANN_EVENT_PROPERTIES 126u /* Brackets one property's change in a whole tree; cannot be cancelled. */

/* AnnEventRecord.Busy: the operations that are between their before and after events. */
#define ANN_BUSY_UNDO 0x1u
#define ANN_BUSY_CUT 0x2u
#define ANN_BUSY_PASTE 0x8u
#define ANN_BUSY_SELECT_ALL 0x10u
#define ANN_BUSY_LOCK 0x20u
#define ANN_BUSY_UNLOCK 0x40u
#define ANN_BUSY_MOVE_SELECTED 0x80u
#define ANN_BUSY_RESIZE_SELECTED 0x100u
#define ANN_BUSY_ROTATE_SELECTED 0x200u
#define ANN_BUSY_PROPERTIES 0x400u

/* AnnEventRecord.When */
#define ANN_EVENT_BEFORE 0u
#define ANN_EVENT_AFTER 1u

/* The Phase of a drag's value. */
#define ANN_PHASE_BEGIN 1u
#define ANN_PHASE_UPDATE 2u
#define ANN_PHASE_END 3u

/* AnnEventRecord.Kind: the member of Value that holds. */
#define ANN_VALUE_NONE 0u
#define ANN_VALUE_COLOR 1u /* Number */
#define ANN_VALUE_INT 2u   /* Number */
#define ANN_VALUE_BOOL 3u  /* Number */
#define ANN_VALUE_DOUBLE 4u
#define ANN_VALUE_ENUM 5u /* Number */
#define ANN_VALUE_STRING 6u
#define ANN_VALUE_POINT 7u
#define ANN_VALUE_BITMAP 8u
#define ANN_VALUE_METAFILE 9u
#define ANN_VALUE_HYPERLINK 10u
#define ANN_VALUE_UNIT 11u
#define ANN_VALUE_PROTRACTOR 12u
#define ANN_VALUE_MOVE 13u
#define ANN_VALUE_MOVE_POINT 14u
#define ANN_VALUE_TRANSFORM 15u
#define ANN_VALUE_OBJECT 16u
#define ANN_VALUE_FIXED 17u

#pragma pack(push, 4)
typedef struct AnnHyperlinkValue {
  uint32_t Size;
  uint32_t Message;
  uint32_t Param;
  const wchar_t* Text;
  uint32_t Type;
} AnnHyperlinkValue;

typedef struct AnnUnitValue {
  uint32_t Size;
  uint32_t Unit;
  const wchar_t* Abbreviation;
  uint32_t Precision;
} AnnUnitValue;

typedef struct AnnProtractorValue {
  uint32_t Size;
  uint32_t Acute;
  uint32_t AngleUnit;
  uint32_t Precision;
  double Radius;
  const wchar_t* Abbreviation;
} AnnProtractorValue;

typedef struct AnnMoveValue {
  uint32_t Size;
  uint32_t Phase;
  int32_t OffsetX, OffsetY;
} AnnMoveValue;

typedef struct AnnMovePointValue {
  uint32_t Size;
  uint32_t Phase;
  int32_t OffsetX, OffsetY;
  uint32_t Index;
  double X, Y;
} AnnMovePointValue;

typedef struct AnnTransformValue {
  uint32_t Size;
  uint32_t Phase;
  const AnnMatrix* Matrix;
  double Angle;
} AnnTransformValue;

typedef struct AnnFixedValue {
  uint32_t Reserved;
  uint32_t Fixed;
  uint32_t Adjust;
} AnnFixedValue;

typedef union AnnEventValue {
  uint32_t Number;
  double Double;
  const wchar_t* String;
  AnnPointD Point;
  const AnnBitmapRecord* Bitmap; /* Null when the picture is taken away. */
  const AnnMetafileInfo* Metafile;
  AnnHyperlinkValue Hyperlink;
  AnnUnitValue Unit;
  AnnProtractorValue Protractor;
  AnnMoveValue Move;
  AnnMovePointValue MovePoint;
  AnnTransformValue Transform;
  AnnHandle Object;
  AnnFixedValue Fixed;
} AnnEventValue;

/* The record and all that it points to are valid only during the message. */
typedef struct AnnEventRecord {
  uint32_t Size;
  AnnHandle Object;
  uint32_t Event;
  uint32_t Continue; /* 1 when sent. Write anything else before a change to cancel it. */
  uint32_t Kind;
  uint32_t When;
  uint32_t Busy;
  AnnEventValue Value; /* The new value. */
} AnnEventRecord;

typedef struct AnnMouseRecord {
  uint32_t DoubleClick;
  POINT Point;         /* Window coordinates. The host may change them, to snap to a grid for instance. */
  uint32_t Keys;       /* MK_ flags. */
  uint32_t MoveCursor; /* Set it to have the cursor follow a changed point. */
} AnnMouseRecord;

/* The figure that a drag is about to draw. */
typedef struct AnnDrawPointsRecord {
  uint32_t Size;
  AnnHandle Object;
  uint32_t Erase; /* 1 when this drawing takes an earlier one away. */
  uint32_t Count;
  const POINT* Points; /* Window coordinates, valid during the message. A rectangle is two corners. */
  HWND Window;
  uint32_t Reserved;
} AnnDrawPointsRecord;
#pragma pack(pop)

#endif
