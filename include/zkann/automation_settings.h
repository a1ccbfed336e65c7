/* What an automation edits, with which tool, in which words, and what it lets the user do. */
#ifndef ZKANN_AUTOMATION_SETTINGS_H
#define ZKANN_AUTOMATION_SETTINGS_H

#include "text_ids.h"
#include "types.h"

/* The container that the automation edits and whose events it governs, or null. Neither owns the other. It
 * cannot be changed while the automation is active. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoContainer(AnnHandle automation, AnnHandle* container);
ZKANN_API int ZKANN_CALL K_AnnSetAutoContainer(AnnHandle automation, AnnHandle container);

/* An ANN_TOOL_ */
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

/* Whether the context menu has an item that sends ANN_NOTIFY_HYPERLINK_DIALOG. */
ZKANN_API int ZKANN_CALL K_AnnGetHyperlinkMenuEnable(AnnHandle handle, uint32_t* enable);
ZKANN_API int ZKANN_CALL K_AnnSetHyperlinkMenuEnable(AnnHandle handle, uint32_t enable, uint32_t flags);

/* The text of an AnnTextId for one automation or, with a null handle, for the library. An empty text takes a
 * menu item away. Null gives an automation the library's text back. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoText(AnnHandle automation, uint32_t item, wchar_t* buffer,
                                          uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnGetAutoTextLen(AnnHandle automation, uint32_t item, uint32_t* size);
ZKANN_API int ZKANN_CALL K_AnnSetAutoText(AnnHandle automation, uint32_t item, const wchar_t* text);

/* Permissions. Whether a menu item may be used on an object is decided by the object's own state of the item,
 * else by its automation's for the object's type, else by the automation's own; when none is set, it may.
 * `type` chooses an automation's states for an AnnObjectType; with ANN_OWN_MENU, or for another object, the
 * object's own are meant. */
#define ANN_OWN_MENU (-1)

/* One item's ANN_MENU_STATE_. `users` is for ANN_FLAG_USER. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoMenuItemEnable(AnnHandle handle, int32_t type, uint32_t item,
                                                    uint32_t* state);
ZKANN_API int ZKANN_CALL K_AnnSetAutoMenuItemEnable(AnnHandle handle, int32_t type, uint32_t item,
                                                    uint32_t state, uint32_t flags, const wchar_t* users);

/* The first `count` items as two bit sets, high bit first: which are enabled, and which are set at all. */
ZKANN_API int ZKANN_CALL K_AnnGetAutoMenuState(AnnHandle handle, int32_t type, uint8_t* enabled, uint8_t* set,
                                               uint32_t count);
ZKANN_API int ZKANN_CALL K_AnnSetAutoMenuState(AnnHandle handle, int32_t type, const uint8_t* enabled,
                                               const uint8_t* set, uint32_t count, uint32_t flags);

#endif
