/* The enumerations and small records that the other headers share. */
#ifndef ZKANN_TYPES_H
#define ZKANN_TYPES_H

#include "base.h"

/* Object coordinates are doubles; window coordinates are POINT and RECT. */
typedef struct AnnPointD {
  double x, y;
} AnnPointD;

typedef struct AnnRectD {
  double left, top, right, bottom;
} AnnRectD;

/* Maps (x, y) to (m11 x + m12 y + dx, m21 x + m22 y + dy). */
typedef struct AnnMatrix {
  double m11, m12, m21, m22, dx, dy;
} AnnMatrix;

/* The numbers are stored in files. */
typedef enum AnnObjectType {
  ANNOBJECT_CONTAINER = 0,
  ANNOBJECT_POINTER = 1,
  ANNOBJECT_AUDIO = 2,
  ANNOBJECT_BUTTON = 3,
  ANNOBJECT_ELLIPSE = 4,
  ANNOBJECT_FREEHAND = 5,
  ANNOBJECT_HILITE = 6,
  ANNOBJECT_HOTSPOT = 7,
  ANNOBJECT_LINE = 8,
  ANNOBJECT_NOTE = 9,
  ANNOBJECT_POLYGON = 10,
  ANNOBJECT_POLYLINE = 11,
  ANNOBJECT_RECT = 12,
  ANNOBJECT_REDACT = 13,
  ANNOBJECT_STAMP = 14,
  ANNOBJECT_TEXT = 15,
  ANNOBJECT_AUTOMATION = 16,
  ANNOBJECT_RULER = 17,
  ANNOBJECT_CROSSPRODUCT = 18,
  ANNOBJECT_POINT = 19,
  ANNOBJECT_PROTRACTOR = 20,
  ANNOBJECT_VIDEO = 21,
  ANNOBJECT_PUSHPIN = 22,
  ANNOBJECT_FREEHANDHOTSPOT = 23,
  ANNOBJECT_CURVE = 24,
  ANNOBJECT_CURVECLOSED = 25,
  ANNOBJECT_ENCRYPT = 26,
  ANNOBJECT_TEXTPOINTER = 27,
  ANNOBJECT_POLYRULER = 28,
  ANNOBJECT_RTF = 29
} AnnObjectType;
#define ANNOBJECT_COUNT 30u

/* The flags argument of most functions: which objects, starting from the given one, the call reaches. */
#define ANN_FLAG_SELECTED 0x1u       /* Only selected objects. */
#define ANN_FLAG_NO_CONTAINERS 0x2u  /* No containers. */
#define ANN_FLAG_CHILDREN 0x4u       /* The object's children in place of the object. */
#define ANN_FLAG_RECURSE 0x8u        /* All descendants too; objects that do not fit are passed over. */
#define ANN_FLAG_NO_REDRAW 0x10u     /* The window is not invalidated. */
#define ANN_FLAG_CHECK_MENU 0x20u    /* Only objects for which the operation's menu item is enabled. */
#define ANN_FLAG_USER 0x40u          /* Only objects whose user is in the call's comma-separated list. */
#define ANN_FLAG_KEEP_MATRIX 0x2000u /* When selecting: the rest of the object's group does not follow. */
#define ANN_FLAG_NEW_NUMBER 0x4000u  /* Inserted objects get a new number, by which undo knows them. */
#define ANN_FLAG_NO_NOTIFY 0x8000u   /* A destroy ignores the filters and the host's cancel. */

#define ANN_USER_DESIGN 0u /* The user edits the objects. */
#define ANN_USER_RUN 1u    /* The user clicks buttons, follows links and plays media. */

#define ANN_INACTIVE 0u
#define ANN_ACTIVE 1u

#define ANN_LINESTYLE_SOLID 0u
#define ANN_LINESTYLE_DASH 1u
#define ANN_LINESTYLE_DOT 2u
#define ANN_LINESTYLE_DASHDOT 3u
#define ANN_LINESTYLE_DASHDOTDOT 4u
#define ANN_LINESTYLE_NULL 5u /* No outline. */

#define ANN_FILLPATTERN_NONE 0u /* Solid. */
#define ANN_FILLPATTERN_BDIAGONAL 1u
#define ANN_FILLPATTERN_CROSS 2u
#define ANN_FILLPATTERN_DIAGCROSS 3u
#define ANN_FILLPATTERN_FDIAGONAL 4u
#define ANN_FILLPATTERN_HORIZONTAL 5u
#define ANN_FILLPATTERN_VERTICAL 6u

#define ANN_FILLMODE_TRANSPARENT 0u /* No fill. */
#define ANN_FILLMODE_TRANSLUCENT 1u /* Like a highlighter pen. */
#define ANN_FILLMODE_OPAQUE 2u
#define ANN_FILLMODE_ALPHA 3u /* Blended at a constant opacity. */
#define ANN_MAX_ALPHA 255

#define ANN_POLYFILL_WINDING 0u
#define ANN_POLYFILL_ALTERNATE 1u

#define ANN_ROP2_COPY 0u
#define ANN_ROP2_MASK 1u
#define ANN_ROP2_XOR 2u

#define ANN_TEXTALIGN_LEFT 1u
#define ANN_TEXTALIGN_CENTER 2u
#define ANN_TEXTALIGN_RIGHT 3u

/* The direction in which lines run, clockwise from left to right. */
#define ANN_TEXTROTATE_0 0u
#define ANN_TEXTROTATE_90 90u
#define ANN_TEXTROTATE_180 180u
#define ANN_TEXTROTATE_270 270u

#define ANN_LINK_NONE 0u
#define ANN_LINK_NOTIFY 1u  /* Sends ANN_NOTIFY_HYPERLINK. */
#define ANN_LINK_MESSAGE 2u /* Sends a window message of the host's choice. */
#define ANN_LINK_RUN 3u     /* Runs a command line. */
#define ANN_LINK_WEBPAGE 4u /* Opens an address in the browser. */

#define ANNUNIT_INCHES 0u
#define ANNUNIT_FEET 1u
#define ANNUNIT_YARDS 2u
#define ANNUNIT_MICROMETERS 3u
#define ANNUNIT_MILLIMETERS 4u
#define ANNUNIT_CENTIMETERS 5u
#define ANNUNIT_METERS 6u
#define ANNUNIT_TWIPS 7u
#define ANNUNIT_POINTS 8u
#define ANNUNIT_PIXELS 9u
#define ANNUNIT_SMART_METRIC 10u  /* Metres to micrometres, whichever suits the length. */
#define ANNUNIT_SMART_ENGLISH 11u /* Yards, feet and inches. */
#define ANN_MAX_PRECISION 200u    /* Decimals of a length or an angle. */

#define ANN_ANGLE_DEGREES 0u
#define ANN_ANGLE_RADIANS 1u

/* What the measuring objects show beside their lines. */
#define ANN_SHOW_LENGTH 0x1u
#define ANN_SHOW_GAUGE 0x2u
#define ANN_SHOW_TICMARKS 0x4u

/* What a text token is drawn as. A token of any other type is not expanded. */
#define ANN_TOKEN_STRING 2u /* Its value, which may hold further tokens. */
#define ANN_TOKEN_YEAR 3u
#define ANN_TOKEN_SHORT_YEAR 4u
#define ANN_TOKEN_MONTH 5u
#define ANN_TOKEN_DAY 6u
#define ANN_TOKEN_MONTH_NAME 7u
#define ANN_TOKEN_DAY_NAME 8u
#define ANN_TOKEN_HOUR_12 9u
#define ANN_TOKEN_HOUR_24 10u
#define ANN_TOKEN_MINUTES 11u
#define ANN_TOKEN_SECONDS 12u
#define ANN_TOKEN_MILLISECONDS 13u
#define ANN_TOKEN_AM_PM 14u

/* The automation's tools. */
#define ANN_TOOL_SELECT 0u
#define ANN_TOOL_LINE 1u
#define ANN_TOOL_RECT 2u
#define ANN_TOOL_ELLIPSE 3u
#define ANN_TOOL_POLYLINE 4u
#define ANN_TOOL_POLYGON 5u
#define ANN_TOOL_POINTER 6u
#define ANN_TOOL_FREEHAND 7u
#define ANN_TOOL_HILITE 8u
#define ANN_TOOL_REDACT 9u
#define ANN_TOOL_TEXT 10u
#define ANN_TOOL_NOTE 11u
#define ANN_TOOL_STAMP 12u
#define ANN_TOOL_BUTTON 13u
#define ANN_TOOL_HOTSPOT 14u
#define ANN_TOOL_AUDIO 15u
#define ANN_TOOL_RULER 16u
#define ANN_TOOL_CROSSPRODUCT 17u
#define ANN_TOOL_POINT 18u
#define ANN_TOOL_PROTRACTOR 19u
#define ANN_TOOL_VIDEO 20u
#define ANN_TOOL_PUSHPIN 21u
#define ANN_TOOL_FREEHANDHOTSPOT 22u
#define ANN_TOOL_CURVE 23u
#define ANN_TOOL_CURVECLOSED 24u
#define ANN_TOOL_ENCRYPT 25u
#define ANN_TOOL_TEXTPOINTER 26u
#define ANN_TOOL_POLYRULER 27u
#define ANN_TOOL_RTF 28u
#define ANN_TOOL_STAMP_FIRST 29u /* Plus a stamp's ANN_PICTURE_ number: that rubber stamp. */
#define ANN_TOOL_STAMP_LAST 54u
#define ANN_TOOL_STAMP_APPROVED ANN_TOOL_STAMP_FIRST
#define ANN_TOOL_STAMP_VOID ANN_TOOL_STAMP_LAST
#define ANN_TOOL_LIBRARY_LAST 55u /* The stamp tool that stamps the hotspot picture. */
#define ANN_TOOL_USER_FIRST 256u  /* The host's own tools: the automation leaves the mouse to the host. */
#define ANN_TOOL_USER_LAST 512u

/* The states of K_AnnDefine. */
#define ANN_DEFINE_IDLE (-1)
#define ANN_DEFINE_BEGIN_SET 0
#define ANN_DEFINE_BEGIN_MOVE 1
#define ANN_DEFINE_BEGIN_ROTATE 2
#define ANN_DEFINE_BEGIN_RESIZE 3
#define ANN_DEFINE_BEGIN_SELECT 4
#define ANN_DEFINE_APPEND 5
#define ANN_DEFINE_UPDATE 6
#define ANN_DEFINE_END 7
#define ANN_DEFINE_BEGIN_MOVE_SELECTED 8
#define ANN_DEFINE_BEGIN_ROTATE_SELECTED 9
#define ANN_DEFINE_BEGIN_RESIZE_SELECTED 10
#define ANN_DEFINE_BEGIN_MOVE_POINT 11
#define ANN_DEFINE_BEGIN_MOVE_NAME 12
#define ANN_DEFINE_SET_ROTATE_CENTER 13
#define ANN_DEFINE_BEGIN_MATRIX 14
#define ANN_DEFINE_SHOW_MATRIX 15
#define ANN_DEFINE_UPDATE_MATRIX 16
#define ANN_DEFINE_END_MATRIX 17
#define ANN_DEFINE_BEGIN_MOVE_ROTATE_CENTER 18

/* What K_AnnHitTest found; K_AnnEnumerateHandles names its groups of handles by the same numbers. */
#define ANN_HIT_NONE 0u
#define ANN_HIT_OBJECT 1u
#define ANN_HIT_HANDLE 2u
#define ANN_HIT_NAME 3u
#define ANN_HIT_USER_HANDLE 4u
#define ANN_HIT_ROTATE_HANDLE 5u
#define ANN_HIT_MULTISELECT_HANDLE 6u
#define ANN_HIT_MULTISELECT_ROTATE_HANDLE 7u
#define ANN_HIT_MULTISELECT_FRAME 8u

/* The predefined metafile pictures: 26 rubber stamps, then three defaults. */
typedef enum AnnPicture {
  ANN_PICTURE_APPROVED,
  ANN_PICTURE_ASSIGNED,
  ANN_PICTURE_CHECKED,
  ANN_PICTURE_CLIENT_ATTORNEY_PRIVILEGE,
  ANN_PICTURE_COPY,
  ANN_PICTURE_DRAFT,
  ANN_PICTURE_EXTENDED,
  ANN_PICTURE_FAX,
  ANN_PICTURE_FAXED,
  ANN_PICTURE_IMPORTANT,
  ANN_PICTURE_INVOICE,
  ANN_PICTURE_NOTICE,
  ANN_PICTURE_OFFICIAL,
  ANN_PICTURE_ON_FILE,
  ANN_PICTURE_PAID,
  ANN_PICTURE_PASSED,
  ANN_PICTURE_PENDING,
  ANN_PICTURE_PROCESSED,
  ANN_PICTURE_RECEIVED,
  ANN_PICTURE_REJECTED,
  ANN_PICTURE_RELEASE,
  ANN_PICTURE_SENT,
  ANN_PICTURE_SHIPPED,
  ANN_PICTURE_TOP_SECRET,
  ANN_PICTURE_URGENT,
  ANN_PICTURE_VOID,
  ANN_PICTURE_HOTSPOT,
  ANN_PICTURE_ENCRYPT,
  ANN_PICTURE_DECRYPT
} AnnPicture;
#define ANN_STAMP_COUNT 26u
#define ANN_PICTURE_COUNT 29u

/* The library's options (K_AnnSetOptions). */
#define ANN_OPTION_STAMP_SET2 0x1u         /* The second set of rubber stamps. */
#define ANN_OPTION_TOOLBAR_STYLE2 0x2u     /* The second look of the tool bar. */
#define ANN_OPTION_ALPHA_FILL 0x4u         /* The fill page offers ANN_FILLMODE_ALPHA. */
#define ANN_OPTION_ROTATE_HANDLES 0x8u     /* Rotation handles. */
#define ANN_OPTION_EIGHT_HANDLES 0x10u     /* Handles on the edges as well as the corners. */
#define ANN_OPTION_MULTISELECT_FRAME 0x20u /* One frame around several selected objects. */
#define ANN_OPTION_TOOL_CURSORS 0x40u      /* A cursor for each tool. */
#define ANN_OPTION_ESCAPE_CANCELS 0x80u    /* Escape cancels a drag. */
#define ANN_OPTION_CALIBRATE 0x100u        /* The ruler page offers calibration. */
#define ANN_OPTION_SOFTWARE_DASHES 0x200u  /* Dashed lines of any width. */
#define ANN_OPTION_TEXT_OPTIONS 0x400u     /* The text colour, show-text and show-border options apply. */
#define ANN_OPTIONS_DEFAULT 0x7FFu

/* Characters of a font face, with the terminator. */
#define ANN_FACE_SIZE 32u

/* A small marker at a point of an object. */
#define ANN_HANDLE_SQUARE 1u
#define ANN_HANDLE_CIRCLE 2u
#define ANN_HANDLE_CROSS 4u /* Added to either shape. */

#define ANN_HANDLE_FLAG_ID 0x1u
#define ANN_HANDLE_FLAG_POINT 0x2u
#define ANN_HANDLE_FLAG_OBJECT_COORDS 0x4u /* ObjectPoint gives the place; otherwise WindowPoint does. */
#define ANN_HANDLE_FLAG_VISIBLE 0x8u
#define ANN_HANDLE_FLAG_PEN_COLOR 0x10u
#define ANN_HANDLE_FLAG_FILL_COLOR 0x20u
#define ANN_HANDLE_FLAG_SHAPE 0x40u

#define ANN_HANDLE_ID_ROTATE_CENTER 100u
#define ANN_HANDLE_ID_ROTATE_GRIP 101u

typedef struct AnnUserHandle {
  uint32_t Size; /* Not checked. */
  uint32_t Id;
  AnnPointD ObjectPoint;
  POINT WindowPoint;
  uint32_t Visible;
  COLORREF PenColor;
  COLORREF FillColor;
  uint32_t Shape;
  uint32_t Value; /* The host's own; always taken. */
  uint32_t Flags; /* ANN_HANDLE_FLAG_: the fields to take. */
} AnnUserHandle;

/* Properties that the library keeps, copies and saves for a managed layer of the host, and never draws. */
#define ANN_DOTNET_BRUSH 0x1u
#define ANN_DOTNET_PEN 0x2u
#define ANN_DOTNET_NAME 0x4u
#define ANN_DOTNET_TEXT 0x8u
#define ANN_DOTNET_LOCATION 0x10u
#define ANN_DOTNET_ANGLE 0x20u

#pragma pack(push, 4)
typedef struct AnnDotnetPen {
  uint32_t UsePen;
  double Width;
  uint32_t Unit;
  COLORREF PenColor;
  uint32_t PenAlpha;
  uint32_t DashStyle;
  uint32_t Reserved;
} AnnDotnetPen;

typedef struct AnnDotnetBrush {
  uint32_t UseBrush;
  uint32_t Solid;
  COLORREF BackColor;
  COLORREF ForeColor;
  uint32_t BackAlpha;
  uint32_t ForeAlpha;
  uint32_t HatchStyle;
  uint32_t Reserved;
} AnnDotnetBrush;

typedef struct AnnDotnetName {
  uint32_t ForeAlpha;
  uint32_t BackAlpha;
  uint32_t Reserved;
} AnnDotnetName;

typedef struct AnnDotnetText {
  uint32_t TextAlpha;
  uint32_t TextAlignHorizontal;
  uint32_t TextAlignVertical;
  double EdgeMargin;
  uint32_t EdgeMarginUnit;
  uint32_t TextRotate;
  uint32_t Reserved;
} AnnDotnetText;

typedef struct AnnDotnetLocation {
  AnnRectD Rectangle;
  AnnMatrix Transform;
  uint32_t Reserved;
} AnnDotnetLocation;

typedef struct AnnDotnetAngle {
  uint32_t ShowAngle;
  uint32_t Reserved;
} AnnDotnetAngle;

typedef struct AnnDotnetProperties {
  uint32_t Size;
  uint32_t Mask; /* ANN_DOTNET_: the groups that are in force. */
  AnnDotnetPen Pen;
  AnnDotnetBrush Brush;
  AnnDotnetName Name;
  AnnDotnetText Text;
  AnnDotnetLocation Location;
  AnnDotnetAngle Angle;
  uint32_t Reserved; /* Must be 0. */
} AnnDotnetProperties;
#pragma pack(pop)

#endif
