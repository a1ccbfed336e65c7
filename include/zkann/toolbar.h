/* A floating tool bar from which the user picks a tool. It knows no automation: when a button is checked,
 * its owner is sent ANN_NOTIFY_TOOL_CHECKED with the tool, and answers with K_AnnSetTool. */
#ifndef ZKANN_TOOLBAR_H
#define ZKANN_TOOLBAR_H

#include "imaging.h"
#include "types.h"

/* The private message behind the exports; wParam is an ANN_TOOLBAR_ code. */
#define ANN_MSG_TOOLBAR (WM_USER + 0x201)

#define ANN_TOOLBAR_SET_CHECKED 0u
#define ANN_TOOLBAR_GET_CHECKED 1u
#define ANN_TOOLBAR_SET_BUTTON_VISIBLE 2u
#define ANN_TOOLBAR_GET_BUTTON_VISIBLE 3u
#define ANN_TOOLBAR_SET_BUTTONS 4u
#define ANN_TOOLBAR_GET_BUTTONS 5u
#define ANN_TOOLBAR_GET_INFO 6u
#define ANN_TOOLBAR_SET_COLUMNS 7u
#define ANN_TOOLBAR_SET_ROWS 8u
#define ANN_TOOLBAR_SET_PARENT 9u

/* K_AnnCreateToolBar's alignment: the given point, or the owner's corner, is the tool bar's right or bottom
 * edge. */
#define ANN_TOOLBAR_ALIGN_RIGHT 0x1u
#define ANN_TOOLBAR_ALIGN_BOTTOM 0x2u

/* AnnToolBarButton.Flags */
#define ANN_BUTTON_SUBTOOLS 0x1u /* A group button: its tool is one of its sub-tools, picked from a menu. */
#define ANN_BUTTON_HIDDEN 0x1000u
#define ANN_BUTTON_CHECKED 0x2000u
#define ANN_BUTTON_DISABLED 0x4000u /* The mouse cannot press it; K_AnnSetToolBarChecked still can. */
#define ANN_BUTTON_PRESSED 0x8000u  /* Kept by the tool bar while the mouse acts. */
#define ANN_BUTTON_HOT 0x10000u

#pragma pack(push, 4)

/* One entry of a group button's menu; 16 bytes on 32 bits. */
typedef struct AnnToolBarSubTool {
  uint32_t Size;
  uint32_t Tool;
  int32_t TextRow;   /* A row of the library's texts; negative: Text. */
  const WCHAR* Text; /* Left out of the menu when empty. */
} AnnToolBarSubTool;

/* 40 bytes on 32 bits. The tool bar keeps its own copies of everything the pointers reach. */
typedef struct AnnToolBarButton {
  uint32_t Size;
  uint32_t Flags; /* ANN_BUTTON_ */
  uint32_t Tool;  /* Of a group button: the sub-tool picked last. */
  uint32_t SubToolCount;
  AnnToolBarSubTool* SubTools;
  AnnBitmapRecord* Image;       /* Null: the library's picture for the button's position. */
  AnnBitmapRecord* ActiveImage; /* While checked, pressed or hot; null or Image: the same picture. */
  uint32_t ImageRecordSize;     /* sizeof(AnnBitmapRecord); records are read and made at their real size. */
  int32_t TipRow;               /* A row of the library's texts; negative: TipText. */
  WCHAR* TipText;
} AnnToolBarButton;

typedef struct AnnToolBarInfo {
  uint32_t Size;
  uint32_t ButtonCount;
  uint32_t Rows;
  uint32_t Columns;
} AnnToolBarInfo;

#pragma pack(pop)

/* Makes the tool bar, owned by `owner`, at `position` in its client coordinates (null: its top-left corner,
 * or with the alignment its right or bottom edge), and shows it when asked. Null `buttons` gives the 30 of
 * the library, one for each tool and one for the rubber stamps. The look is that of ANN_OPTION_TOOLBAR_STYLE2
 * at the time. The host, or the user with the close box, destroys it; the owner is told of both ends with
 * ANN_NOTIFY_TOOLBAR_CREATED and ANN_NOTIFY_TOOLBAR_DESTROYED. ANN_ERR_INVALID_PARAMETER without `toolBar`,
 * without an owner, or when the window cannot be made (a picture past the library's own, or a tool that
 * K_AnnSetTool refuses, say; `toolBar` is then null); ANN_ERR_STRUCT_SIZE for a first record of another size;
 * ANN_FAILURE, with `toolBar` null, when the host destroys the tool bar as it is told of its creation. */
ZKANN_API int ZKANN_CALL K_AnnCreateToolBar(HWND owner, const POINT* position, uint32_t alignment,
                                            uint32_t show, HWND* toolBar, uint32_t count,
                                            const AnnToolBarButton* buttons);

/* Frees what K_AnnGetToolBarButtons put into `count` records; not the array. Null frees nothing. */
ZKANN_API int ZKANN_CALL K_AnnFreeToolBarButtons(AnnToolBarButton* buttons, uint32_t count);

/* Checks the first button of the tool, as a click would, and tells the owner. ANN_ERR_INVALID_PARAMETER when
 * no button has it. */
ZKANN_API int ZKANN_CALL K_AnnSetToolBarChecked(HWND toolBar, uint32_t tool);
/* ANN_ERR_NOT_SUPPORTED when no button is checked. */
ZKANN_API int ZKANN_CALL K_AnnGetToolBarChecked(HWND toolBar, uint32_t* tool);

/* Hides (visible 0) or shows the first button of the tool, and lays the grid out again; `visible` receives 1
 * for a shown button. ANN_ERR_INVALID_PARAMETER when no button has the tool, or without `visible`. */
ZKANN_API int ZKANN_CALL K_AnnSetToolBarButtonVisible(HWND toolBar, uint32_t tool, uint32_t visible);
ZKANN_API int ZKANN_CALL K_AnnGetToolBarButtonVisible(HWND toolBar, uint32_t tool, uint32_t* visible);

/* Replaces all buttons by copies, and checks the first without telling the owner. A failure keeps the old
 * ones: ANN_ERR_INVALID_PARAMETER for no array, an empty one, a group button without its list, a tool or
 * sub-tool that K_AnnSetTool refuses, or a button without a picture past the library's; ANN_ERR_STRUCT_SIZE;
 * ANN_ERR_NO_MEMORY. */
ZKANN_API int ZKANN_CALL K_AnnSetToolBarButtons(HWND toolBar, const AnnToolBarButton* buttons,
                                                uint32_t count);
/* Writes the count; and with an array, which must hold that many, copies that the host frees with
 * K_AnnFreeToolBarButtons. `recordSize` is sizeof(AnnToolBarButton), else ANN_ERR_STRUCT_SIZE;
 * ANN_ERR_INVALID_PARAMETER without `count`; ANN_ERR_NO_MEMORY leaves nothing to free. */
ZKANN_API int ZKANN_CALL K_AnnGetToolBarButtons(HWND toolBar, AnnToolBarButton* buttons, uint32_t recordSize,
                                                uint32_t* count);

/* The number of buttons, and the rows and columns of the grid as last laid out. `size` is
 * sizeof(AnnToolBarInfo), else ANN_ERR_STRUCT_SIZE; ANN_ERR_INVALID_PARAMETER without `info`. */
ZKANN_API int ZKANN_CALL K_AnnGetToolBarInfo(HWND toolBar, AnnToolBarInfo* info, uint32_t size);
/* The other count follows from the number of visible buttons. 0 is an invalid parameter. */
ZKANN_API int ZKANN_CALL K_AnnSetToolBarColumns(HWND toolBar, uint32_t columns);
ZKANN_API int ZKANN_CALL K_AnnSetToolBarRows(HWND toolBar, uint32_t rows);
/* The window that the notifications go to from now on; the owner stays. */
ZKANN_API int ZKANN_CALL K_AnnSetToolBarParent(HWND toolBar, HWND window);

#endif
