/* What an automation edits, with which tool, in which words, and what it lets the user do. */
#ifndef ZKANN_AUTOMATION_SETTINGS_H
#define ZKANN_AUTOMATION_SETTINGS_H

#include "text_ids.h"
#include "types.h"

/* The container that the automation edits and whose events it governs, or null. Neither owns the other. It
 * cannot be changed while the automation is active. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoContainer(AnnHandle automation, AnnHandle* container);
ZKANN_API int ZKANN_CALL K_AnnSetAutoContainer(AnnHandle automation, AnnHandle container);

/* An ANN_TOOL_ up to ANN_TOOL_LIBRARY_LAST, or one of the host's own from ANN_TOOL_USER_FIRST to
 * ANN_TOOL_USER_LAST; any other answers ANN_ERR_INVALID_PARAMETER. A drag or a drawing made with another
 * tool ends where the mouse last was, and lets the mouse go. */
ZKANN_API int ZKANN_CALL K_AnnGetTool(AnnHandle automation, uint32_t* tool);
ZKANN_API int ZKANN_CALL K_AnnSetTool(AnnHandle automation, uint32_t tool);

/* The image's resolution, by which the dialogs turn points into pixels. Below 1 it counts as 150. */
ZKANN_API int ZKANN_CALL K_AnnGetDpiX(AnnHandle handle, double* dpi);
ZKANN_API int ZKANN_CALL K_AnnSetDpiX(AnnHandle handle, double dpi, uint32_t flags);
ZKANN_API int ZKANN_CALL K_AnnGetDpiY(AnnHandle handle, double* dpi);
ZKANN_API int ZKANN_CALL K_AnnSetDpiY(AnnHandle handle, double dpi, uint32_t flags);

/* The back colour of new objects of the type. Hilites, redactions, and notes with pushpins have their own. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoBackColor(AnnHandle automation, uint32_t type, COLORREF* color);
ZKANN_API int ZKANN_CALL K_AnnSetAutoBackColor(AnnHandle automation, uint32_t type, COLORREF color);

/* Whether the mouse creates, selects and drags objects, and whether the automation chooses the cursor. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoDrawEnable(AnnHandle automation, uint32_t* enabled);
ZKANN_API int ZKANN_CALL K_AnnSetAutoDrawEnable(AnnHandle automation, uint32_t enabled);

/* Whether there is a context menu. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoMenuEnable(AnnHandle automation, uint32_t* enabled);
ZKANN_API int ZKANN_CALL K_AnnSetAutoMenuEnable(AnnHandle automation, uint32_t enabled);

/* Whether the cursor is kept within the container from a press to the end of its drag; on at first. An object
 * that is not an automation is accepted, keeps nothing and reads as off. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoSnapCursor(AnnHandle handle, uint32_t* snap);
ZKANN_API int ZKANN_CALL K_AnnSetAutoSnapCursor(AnnHandle handle, uint32_t snap);

#define ANN_AUTOOPTION_TABBED_DIALOG 0x1u /* All property pages in one dialog. */
#define ANN_AUTOOPTION_ENTER_NEWLINE 0x2u /* Enter begins a new line when text is edited in place. */

/* Other bits are ignored. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoOptions(AnnHandle automation, uint32_t* options);
ZKANN_API int ZKANN_CALL K_AnnSetAutoOptions(AnnHandle automation, uint32_t options);

/* The colour of the exclusive-or pen that shows a drag. With a null handle: for automations created later.
 * An object that is not an automation is accepted and keeps nothing. */
ZKANN_API int ZKANN_CALL K_AnnSetAutoHilightPen(AnnHandle handle, COLORREF color);

/* The logical height of the font of the automation's dialogs, as CreateFont takes it; 8 at first, never 0. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoDialogFontSize(AnnHandle automation, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnSetAutoDialogFontSize(AnnHandle automation, int32_t size);

/* Whether the context menu has an item that sends ANN_NOTIFY_HYPERLINK_DIALOG. */
ZKANN_API int ZKANN_CALL K_AnnGetHyperlinkMenuEnable(AnnHandle handle, uint32_t* enable);
ZKANN_API int ZKANN_CALL K_AnnSetHyperlinkMenuEnable(AnnHandle handle, uint32_t enable, uint32_t flags);

/* The text of an AnnTextId for one automation or, with a null handle, for the library. An empty text takes a
 * menu item away. Null gives an automation the library's text back. The getters follow the string rules of
 * properties.h and need `size`; an item of ANN_MENU_ITEM_COUNT or more is an invalid parameter. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoText(AnnHandle automation, uint32_t item, wchar_t* buffer,
                                          uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnGetAutoTextLen(AnnHandle automation, uint32_t item, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnSetAutoText(AnnHandle automation, uint32_t item, const wchar_t* text);

/* Permissions. Whether a menu item may be used on an object is decided by the object's own state of the item,
 * else by its automation's for the object's type, else by the automation's own; when none is set, it may.
 * `type` chooses an automation's states for an AnnObjectType; with ANN_OWN_MENU, or for another object, the
 * object's own are meant. */
#define ANN_OWN_MENU (-1)

/* One item's ANN_MENU_STATE_. `users` is for ANN_FLAG_USER. An item of ANN_MENU_ITEM_COUNT or more is an
 * invalid parameter, and so is a `type` that is neither an AnnObjectType nor ANN_OWN_MENU (to the getter,
 * only on an automation). */
ZKANN_API int ZKANN_CALL K_AnnGetAutoMenuItemEnable(AnnHandle handle, int32_t type, uint32_t item,
                                                    uint32_t* state);
ZKANN_API int ZKANN_CALL K_AnnSetAutoMenuItemEnable(AnnHandle handle, int32_t type, uint32_t item,
                                                    uint32_t state, uint32_t flags, const wchar_t* users);

/* The first `count` items as two bit sets, high bit first: which are enabled, and which are set at all. Both
 * arrays are needed, with room for `count` bits; bits past ANN_MENU_ITEM_COUNT are left alone. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoMenuState(AnnHandle handle, int32_t type, uint8_t* enabled, uint8_t* set,
                                               uint32_t count);
ZKANN_API int ZKANN_CALL K_AnnSetAutoMenuState(AnnHandle handle, int32_t type, const uint8_t* enabled,
                                               const uint8_t* set, uint32_t count, uint32_t flags);

/* The cursors that an automation shows. Each slot is the automation's own, else the library's default, else
 * the system arrow. */
#define ANN_CURSOR_ARROW 0u
#define ANN_CURSOR_DRAW 1u /* A drawing tool, while ANN_OPTION_TOOL_CURSORS is clear. */
#define ANN_CURSOR_HANDLE 2u
#define ANN_CURSOR_ACTIVE 3u /* Run mode, over what a press would play, press or follow. */
#define ANN_CURSOR_MOVE 4u
#define ANN_CURSOR_SELECT 5u
#define ANN_CURSOR_TEXT 6u
#define ANN_CURSOR_WAIT 7u
#define ANN_CURSOR_ROTATE 8u
#define ANN_CURSOR_ROTATE_CENTER 9u
#define ANN_CURSOR_SIZE_NS 10u
#define ANN_CURSOR_SIZE_NESW 11u
#define ANN_CURSOR_SIZE_WE 12u
#define ANN_CURSOR_SIZE_NWSE 13u
#define ANN_CURSOR_SELECT_AREA 14u
#define ANN_CURSOR_TOOL_FIRST 15u /* Plus the tool less one, for tools 1 to 28. */
#define ANN_CURSOR_TOOL_STAMP 43u /* Every rubber stamp. */
#define ANN_CURSOR_COUNT 44u

/* A null automation means the library's defaults. The getter gives a copy that the caller destroys; the
 * setter keeps a copy of `cursor`, or empties the slot for null. ANN_ERR_INVALID_PARAMETER for an index of
 * ANN_CURSOR_COUNT or more, a null `cursor` to the getter, or a handle that is no automation;
 * ANN_ERR_NO_MEMORY when the copy fails, which leaves the slot empty. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoCursor(AnnHandle automation, uint32_t index, HCURSOR* cursor);
ZKANN_API int ZKANN_CALL K_AnnSetAutoCursor(AnnHandle automation, uint32_t index, HCURSOR cursor);

/* Gives each object of the walk the automation's defaults, as a new object gets them. ANN_SUCCESS whatever
 * the objects take; ANN_ERR_INVALID_PARAMETER unless both handles are alive and the first is an automation.
 */
ZKANN_API int ZKANN_CALL K_AnnSetAutoDefaults(AnnHandle automation, AnnHandle object, uint32_t flags);

#endif
