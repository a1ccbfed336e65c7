/* Editing: an automation takes over the window's mouse and keyboard, so that the user draws with the current
 * tool, selects, drags, resizes and rotates objects, deletes them and undoes. The window procedure still
 * paints, scrolls and zooms as before; the automation passes on what it does not consume. */
#include "resource.h"
#include "viewer.h"

/* Enough for a user who tries something and goes back; every step is a copy of the page's objects. */
static const uint32_t kUndoSteps = 50;
/* The whole tree, not just the page's own children. */
static const uint32_t kSelection = ANN_FLAG_SELECTED | ANN_FLAG_RECURSE;

BOOL StartEditing(Viewer* viewer) {
  return K_AnnCreate(ANNOBJECT_AUTOMATION, &viewer->automation) == ANN_SUCCESS;
}

/* The window must still exist: deactivation puts the window's own procedure back on it. */
void StopEditing(Viewer* viewer) {
  ReleaseDocument(viewer);
  if (viewer->automation) K_AnnDestroy(viewer->automation, ANN_FLAG_NO_NOTIFY);
  viewer->automation = NULL;
}

/* An automation cannot change its container while it is active. */
void ReleaseDocument(Viewer* viewer) {
  if (!viewer->automation) return;
  K_AnnSetActiveState(viewer->automation, ANN_INACTIVE);
  K_AnnSetAutoContainer(viewer->automation, NULL);
}

/* Steps taken on another document would replace this one's objects, so they go. */
void EditDocument(Viewer* viewer) {
  const AnnHandle automation = viewer->automation;
  if (!automation || !viewer->document.page) return;
  ReleaseDocument(viewer);
  K_AnnSetUndoDepth(automation, kUndoSteps);
  K_AnnSetAutoContainer(automation, viewer->document.page);
  K_AnnSetTool(automation, viewer->tool);
  const int result = K_AnnSetActiveState(automation, ANN_ACTIVE);
  if (result != ANN_SUCCESS) ShowError(viewer->window, L"The page cannot be edited.", result);
}

/* From the menu, a key or the tool bar. Checking the tool bar's button tells the window again, which brings
 * the viewer back here with nothing left to change. */
void ChooseTool(Viewer* viewer, uint32_t tool) {
  const BOOL changed = tool != viewer->tool;
  viewer->tool = tool;
  if (viewer->automation) K_AnnSetTool(viewer->automation, tool);
  CheckMenuRadioItem(GetMenu(viewer->window), IDM_TOOL_FIRST, IDM_TOOL_LAST, IDM_TOOL_FIRST + tool,
                     MF_BYCOMMAND);
  if (changed && viewer->toolBar) K_AnnSetToolBarChecked(viewer->toolBar, tool);
}

/* The library's own buttons, one for each tool and one for the rubber stamps, at the window's top-left
 * corner. The window keeps the keyboard, which the shortcuts and the automation need. */
void ShowToolBar(Viewer* viewer) {
  if (!viewer->toolBar) {
    const int result = K_AnnCreateToolBar(viewer->window, NULL, 0, FALSE, &viewer->toolBar, 0, NULL);
    if (result != ANN_SUCCESS) {
      ShowError(viewer->window, L"The tool bar could not be made.", result);
      return;
    }
    K_AnnSetToolBarChecked(viewer->toolBar, viewer->tool);
  }
  SetWindowPos(viewer->toolBar, HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

/* The automation passes on what its objects tell the host; the tool bar tells its owner of its buttons. */
LRESULT OnAnnotationEvent(Viewer* viewer, WPARAM code, LPARAM value) {
  switch (code) {
    case ANN_NOTIFY_TOOL_CHECKED: ChooseTool(viewer, (uint32_t)value); break;
    case ANN_NOTIFY_TOOLBAR_DESTROYED:
      if ((HWND)value == viewer->toolBar) viewer->toolBar = NULL;
      break;
  }
  return 0;
}

void Undo(Viewer* viewer) {
  if (viewer->automation) K_AnnUndo(viewer->automation);
}

/* The Delete key does this inside the library; the menu has to ask for the snapshot itself. */
void DeleteSelection(Viewer* viewer) {
  if (!viewer->automation || !HasSelection(viewer)) return;
  K_AnnAddUndoNode(viewer->automation);
  K_AnnDestroy(viewer->document.page, kSelection);
}

BOOL CanUndo(const Viewer* viewer) {
  uint32_t steps = 0;
  return viewer->automation && K_AnnGetUndoDepth(viewer->automation, &steps, NULL) == ANN_SUCCESS &&
         steps > 0;
}

BOOL HasSelection(const Viewer* viewer) {
  uint32_t count = 0;
  return viewer->document.page && K_AnnGetSelectCount(viewer->document.page, &count) == ANN_SUCCESS &&
         count > 0;
}
