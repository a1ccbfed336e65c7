/* The menu's commands, the file dialogs they ask through, and the message box that tells of a failure. */
#include <wchar.h>

#include "resource.h"
#include "viewer.h"

/* The common dialogs take pairs of strings, ended by an empty one. */
static const wchar_t kImageFilter[] =
    L"Images (*.tif;*.tiff;*.png;*.bmp;*.jpg;*.jpeg;*.gif)\0*.tif;*.tiff;*.png;*.bmp;*.jpg;*.jpeg;*.gif\0"
    L"All files\0*.*\0";
/* The list's closing empty string comes from the last \0 written here together with the null that
   ends every literal. */
static const wchar_t kAnnotationFilter[] = L"Annotations (*.xml)\0*.xml\0All files\0*.*\0";
static const wchar_t kTiffFilter[] = L"TIFF images (*.tif;*.tiff)\0*.tif;*.tiff\0";

typedef struct CodeMeaning {
  int code;
  const wchar_t* meaning;
} CodeMeaning;

static const CodeMeaning kMeanings[] = {
    {ANN_FAILURE, L"nothing was done"},
    {ANN_ERR_NO_MEMORY, L"there is not enough memory"},
    {ANN_ERR_NO_DATA, L"there is no data"},
    {ANN_ERR_FILE_SEEK, L"the file cannot be positioned"},
    {ANN_ERR_FILE_WRITE, L"the file cannot be written"},
    {ANN_ERR_FILE_FORMAT, L"the file is damaged or of another kind"},
    {ANN_ERR_FILE_READ, L"the file cannot be read"},
    {ANN_ERR_INVALID_PARAMETER, L"a value is not valid"},
    {ANN_ERR_FILE_OPEN, L"the file does not open"},
    {ANN_ERR_NOT_SUPPORTED, L"this is not supported"},
    {ANN_ERR_PAGE_NOT_FOUND, L"the page is not in the file"},
    {ANN_ERR_UNKNOWN_TYPE, L"the file holds an unknown kind of object"},
};
/* An enum gives a true constant in C, and an int one, so the loop compares signed with signed. */
enum { kMeaningCount = sizeof kMeanings / sizeof kMeanings[0] };

/* Searches the table from the top and never returns NULL: a code that is not listed gets the
   general hint, so the result can go straight into a format string's argument. */
static const wchar_t* MeaningOf(int code) {
  for (int i = 0; i < kMeaningCount; ++i) {
    if (kMeanings[i].code == code) return kMeanings[i].meaning;
  }
  return L"see the library's headers";
}

void ShowError(HWND window, const wchar_t* what, int code) {
  wchar_t text[512];
  /* swprintf takes its limit in characters, not bytes, hence the division: 512, not the size of
     the array in memory. */
  swprintf(text, sizeof text / sizeof text[0], L"%ls\n\nThe library answered %d: %ls.", what, code,
           MeaningOf(code));
  MessageBoxW(window, text, L"zkann viewer", MB_OK | MB_ICONERROR);
}

/* Fills `path` (MAX_PATH characters) and answers TRUE, or FALSE when the user cancels. */
static BOOL AskForFile(HWND owner, BOOL saving, const wchar_t* filter, const wchar_t* extension,
                       wchar_t* path) {
  OPENFILENAMEW dialog = {sizeof dialog};
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter;
  /* The dialog also reads this buffer, as the name to propose, so callers must pass an initialised
     string. An empty one proposes nothing. */
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  /* Appended when the user types a name without an extension: with L"xml", "notes" becomes
     "notes.xml". NULL appends nothing. */
  dialog.lpstrDefExt = extension;
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (saving) {
    /* The dialog itself asks before an existing file is chosen, so the save commands don't ask
       again. */
    dialog.Flags |= OFN_OVERWRITEPROMPT;
    return GetSaveFileNameW(&dialog);
  }
  dialog.Flags |= OFN_FILEMUSTEXIST;
  return GetOpenFileNameW(&dialog);
}

static void OpenImage(Viewer* viewer) {
  wchar_t path[MAX_PATH] = L"";
  if (!AskForFile(viewer->window, FALSE, kImageFilter, NULL, path)) return;
  /* Has to be zeroed, because LoadDocument frees what the target held before it stores the new
     document. Loading into a local also keeps the shown document untouched when the load fails. */
  Document document = {0};
  const int result = LoadDocument(&document, path);
  if (result == ANN_SUCCESS)
    ShowDocument(viewer, &document);
  else
    ShowError(viewer->window, L"The image could not be opened.", result);
}

static void OpenAnnotations(Viewer* viewer) {
  wchar_t path[MAX_PATH] = L"";
  if (!AskForFile(viewer->window, FALSE, kAnnotationFilter, L"xml", path)) return;
  /* LoadAnnotations destroys the old page when it succeeds, so the viewer has to let go of the
     document first. */
  ReleaseDocument(viewer);
  const int result = LoadAnnotations(&viewer->document, path);
  if (result == ANN_SUCCESS) {
    /* The page was loaded without a window. It also lacks the current zoom and scroll, which are
       kept in the container's scalars and offsets, so it is laid out anew. */
    K_AnnSetWnd(viewer->document.page, viewer->window);
    LayOut(viewer);
  } else {
    ShowError(viewer->window, L"The annotations could not be opened.", result);
  }
  /* Runs on both paths: after a failure the document still has its old page, and editing resumes
     on that. */
  EditDocument(viewer);
}

static void SaveAnnotationFile(Viewer* viewer) {
  wchar_t path[MAX_PATH] = L"";
  if (!AskForFile(viewer->window, TRUE, kAnnotationFilter, L"xml", path)) return;
  /* Writes a copy at the image's own scale, so neither the file nor the view is affected by the
     current zoom. */
  const int result = SaveAnnotations(&viewer->document, path);
  if (result != ANN_SUCCESS) ShowError(viewer->window, L"The annotations could not be saved.", result);
}

static void SaveTiff(Viewer* viewer) {
  wchar_t path[MAX_PATH] = L"";
  /* The default extension matters for reading back: LoadDocument looks for annotations only in
     files named .tif or .tiff, and "scan" typed here becomes "scan.tif". */
  if (!AskForFile(viewer->window, TRUE, kTiffFilter, L"tif", path)) return;
  const int result = SaveTiffWithAnnotations(&viewer->document, path);
  if (result != ANN_SUCCESS) ShowError(viewer->window, L"The TIFF could not be saved.", result);
}

static void ShowSamplePage(Viewer* viewer) {
  /* Zeroed for the same reason as in OpenImage: MakeSamplePage frees the target's old contents
     before it fills it. */
  Document document = {0};
  const int result = MakeSamplePage(&document);
  if (result == ANN_SUCCESS)
    ShowDocument(viewer, &document);
  else
    ShowError(viewer->window, L"The sample page could not be made.", result);
}

void RunCommand(Viewer* viewer, int command) {
  /* The tools' identifiers form one unbroken range, and a tool's number is its distance from the
     first: IDM_TOOL_FIRST + 2 chooses tool 2. Any other command must have an identifier outside
     this range, or its case below is never reached. */
  if (command >= IDM_TOOL_FIRST && command <= IDM_TOOL_LAST) {
    ChooseTool(viewer, (uint32_t)(command - IDM_TOOL_FIRST));
    return;
  }
  switch (command) {
    case IDM_OPEN_IMAGE: OpenImage(viewer); break;
    case IDM_OPEN_ANNOTATIONS: OpenAnnotations(viewer); break;
    case IDM_SAVE_ANNOTATIONS: SaveAnnotationFile(viewer); break;
    case IDM_SAVE_TIFF: SaveTiff(viewer); break;
    case IDM_SAMPLE_PAGE: ShowSamplePage(viewer); break;
    case IDM_EXIT: DestroyWindow(viewer->window); break;
    /* A menu command has no mouse position to zoom around, so the window's centre serves as the
       fixed point. */
    case IDM_ZOOM_IN: ZoomStep(viewer, 1, WindowCentre(viewer)); break;
    case IDM_ZOOM_OUT: ZoomStep(viewer, -1, WindowCentre(viewer)); break;
    case IDM_ACTUAL_SIZE: ZoomTo(viewer, 1.0, WindowCentre(viewer)); break;
    case IDM_FIT: ZoomToFit(viewer); break;
    case IDM_UNDO: Undo(viewer); break;
    case IDM_DELETE: DeleteSelection(viewer); break;
    case IDM_TOOL_BAR: ShowToolBar(viewer); break;
  }
}
