// Identifiers of the library's pictures, for the code and for pictures.rc.
#pragma once

// Bitmaps of objects, 24 bits per pixel. White is the transparent colour, except in the opaque lock.
#define IDB_PUSHPIN_OPEN 26101    // 24 x 24
#define IDB_PUSHPIN_CLOSED 26102  // 24 x 24
#define IDB_LOCK 26105            // 16 x 16
#define IDB_POINT 26106           // 15 x 15, the point at its centre

// The tool bar's strips have one cell for each default button, in this order: select, line, rectangle,
// ellipse, polyline, polygon, curve, closed curve, pointer, freehand, hilite, pushpin, text, rich text,
// text pointer, note, stamp, rubber stamp, hotspot, freehand hotspot, button, point, ruler, polyruler,
// protractor, cross-product, redact, encrypt, audio, video.
//
// Classic: 584 x 15, 4 bits, cells of 16 x 15; the cells after the 30th are empty. The ground is
// RGB(192, 192, 192), which occurs nowhere else and stands for the button face colour.
// Flat: 720 x 24, 32 bits with straight (not premultiplied) alpha, cells of 24 x 24. LoadBitmap may drop
// the alpha: read these as DIBs.
#define IDB_TOOLBAR_CLASSIC 26104
#define IDB_TOOLBAR_FLAT 26108
#define IDB_TOOLBAR_FLAT_ACTIVE 26109

// The rich-text editor's strip: 260 x 20, 4 bits, cells of 20 x 20: bold, italic, underline, text colour,
// background colour, bullets, numbering, decrease indent, increase indent, align left, centre, right,
// drop-down arrow. The ground is RGB(192, 192, 192), which LR_LOADMAP3DCOLORS turns into the face colour.
#define IDB_TOOLBAR_RICH_TEXT 26107

// Metafiles (RCDATA), placeable at 1440 units an inch unless noted. Each sets its own window origin and
// extent but no mapping mode, and holds only filled polygons. The masks are black (hit) on white, in the
// frame of the stopped picture.
#define IDR_AUDIO_PLAYING 26170
#define IDR_AUDIO_STOPPED 26171  // The left 7813/14982 of the playing picture.
#define IDR_AUDIO_MASK 26172
#define IDR_VIDEO_PLAYING 26173
#define IDR_VIDEO_STOPPED 26174
#define IDR_VIDEO_MASK 26175
#define IDR_HOTSPOT 26203
#define IDR_ENCRYPT 26204
#define IDR_DECRYPT 26205
#define IDR_RICH_TEXT_PLACEHOLDER 26206  // Has no placeable header.

// The first set of stamps, by stamp index: metafiles as above, 3 wide by 1 high. In both sets the
// identifiers do not follow the index, so look them up in a table.
#define IDR_STAMP1_APPROVED 26176
#define IDR_STAMP1_ASSIGNED 26177
#define IDR_STAMP1_CHECKED 26179
#define IDR_STAMP1_CLIENT_ATTORNEY_PRIVILEGE 26180
#define IDR_STAMP1_COPY 26178
#define IDR_STAMP1_DRAFT 26181
#define IDR_STAMP1_EXTENDED 26182
#define IDR_STAMP1_FAX 26183
#define IDR_STAMP1_FAXED 26184
#define IDR_STAMP1_IMPORTANT 26185
#define IDR_STAMP1_INVOICE 26186
#define IDR_STAMP1_NOTICE 26187
#define IDR_STAMP1_OFFICIAL 26188
#define IDR_STAMP1_ON_FILE 26189
#define IDR_STAMP1_PAID 26190
#define IDR_STAMP1_PASSED 26191
#define IDR_STAMP1_PENDING 26192
#define IDR_STAMP1_PROCESSED 26193
#define IDR_STAMP1_RECEIVED 26194
#define IDR_STAMP1_REJECTED 26195
#define IDR_STAMP1_RELEASE 26196
#define IDR_STAMP1_SENT 26197
#define IDR_STAMP1_SHIPPED 26198
#define IDR_STAMP1_TOP_SECRET 26200
#define IDR_STAMP1_URGENT 26201
#define IDR_STAMP1_VOID 26202

// The second set of stamps, by stamp index.
#define IDR_STAMP2_APPROVED 26207
#define IDR_STAMP2_ASSIGNED 26208
#define IDR_STAMP2_CHECKED 26210
#define IDR_STAMP2_CLIENT_ATTORNEY_PRIVILEGE 26211
#define IDR_STAMP2_COPY 26209
#define IDR_STAMP2_DRAFT 26212
#define IDR_STAMP2_EXTENDED 26213
#define IDR_STAMP2_FAX 26214
#define IDR_STAMP2_FAXED 26215
#define IDR_STAMP2_IMPORTANT 26216
#define IDR_STAMP2_INVOICE 26217
#define IDR_STAMP2_NOTICE 26218
#define IDR_STAMP2_OFFICIAL 26219
#define IDR_STAMP2_ON_FILE 26220
#define IDR_STAMP2_PAID 26221
#define IDR_STAMP2_PASSED 26222
#define IDR_STAMP2_PENDING 26223
#define IDR_STAMP2_PROCESSED 26224
#define IDR_STAMP2_RECEIVED 26225
#define IDR_STAMP2_REJECTED 26226
#define IDR_STAMP2_RELEASE 26227
#define IDR_STAMP2_SENT 26228
#define IDR_STAMP2_SHIPPED 26229
#define IDR_STAMP2_TOP_SECRET 26230
#define IDR_STAMP2_URGENT 26231
#define IDR_STAMP2_VOID 26232

// Cursors, 32 x 32.
#define IDC_CURSOR_DRAW 26120
#define IDC_CURSOR_HANDLE 26121
#define IDC_CURSOR_ACTIVE 26122
#define IDC_CURSOR_MOVE 26123
#define IDC_CURSOR_SELECT 26124
#define IDC_CURSOR_ROTATE 26125
#define IDC_CURSOR_ROTATE_CENTER 26126
#define IDC_CURSOR_SELECT_AREA 26127

// The cursor of tool n, from 1 to 28, is IDC_CURSOR_TOOL_LINE + n - 1; the last serves every rubber stamp.
#define IDC_CURSOR_TOOL_LINE 27001
#define IDC_CURSOR_TOOL_RECT 27002
#define IDC_CURSOR_TOOL_ELLIPSE 27003
#define IDC_CURSOR_TOOL_POLYLINE 27004
#define IDC_CURSOR_TOOL_POLYGON 27005
#define IDC_CURSOR_TOOL_POINTER 27006
#define IDC_CURSOR_TOOL_FREEHAND 27007
#define IDC_CURSOR_TOOL_HILITE 27008
#define IDC_CURSOR_TOOL_REDACT 27009
#define IDC_CURSOR_TOOL_TEXT 27010
#define IDC_CURSOR_TOOL_NOTE 27011
#define IDC_CURSOR_TOOL_STAMP 27012
#define IDC_CURSOR_TOOL_BUTTON 27013
#define IDC_CURSOR_TOOL_HOTSPOT 27014
#define IDC_CURSOR_TOOL_AUDIO 27015
#define IDC_CURSOR_TOOL_RULER 27016
#define IDC_CURSOR_TOOL_CROSSPRODUCT 27017
#define IDC_CURSOR_TOOL_POINT 27018
#define IDC_CURSOR_TOOL_PROTRACTOR 27019
#define IDC_CURSOR_TOOL_VIDEO 27020
#define IDC_CURSOR_TOOL_PUSHPIN 27021
#define IDC_CURSOR_TOOL_FREEHAND_HOTSPOT 27022
#define IDC_CURSOR_TOOL_CURVE 27023
#define IDC_CURSOR_TOOL_CURVE_CLOSED 27024
#define IDC_CURSOR_TOOL_ENCRYPT 27025
#define IDC_CURSOR_TOOL_TEXT_POINTER 27026
#define IDC_CURSOR_TOOL_POLYRULER 27027
#define IDC_CURSOR_TOOL_RTF 27028
#define IDC_CURSOR_TOOL_RUBBER_STAMP 27029

// Icons of the player and capture dialogs. Each is a 16 x 16 picture, also held centred in 32 x 32, so it
// is equally large and sharp at either size.
#define IDI_STOP 26150
#define IDI_PAUSE 26151
#define IDI_RECORD 26152
#define IDI_PLAY 26153
#define IDI_GO_TO_SELECTION_START 26154
#define IDI_REWIND 26155
#define IDI_FORWARD 26156
#define IDI_SET_SELECTION_END 26157
#define IDI_GO_TO_SELECTION_END 26158
#define IDI_SET_SELECTION_START 26159
#define IDI_NEXT_FRAME 26160
#define IDI_PREVIOUS_FRAME 26161
#define IDI_LIGHT_BRIGHT_GREEN 26162
#define IDI_LIGHT_RED 26163
#define IDI_LIGHT_DARK_GREEN 26164
