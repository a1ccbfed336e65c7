/* What the parts of the viewer share: the document on show and the view onto it. */
#ifndef VIEWER_VIEWER_H
#define VIEWER_VIEWER_H

#include <zkann/zkann.h>

/* A picture and the annotations over it. The container holds the annotations in the picture's own pixels;
 * the view zooms and scrolls it through the container's scalars and offsets. */
typedef struct Document {
  AnnBitmapRecord image;
  AnnHandle page; /* The root container. */
  wchar_t name[MAX_PATH];
} Document;

/* What the window shows under the annotations, kept until the view changes. */
typedef struct Backdrop {
  HDC dc;
  HBITMAP pixels;
  HGDIOBJ previous; /* The bitmap that came with the DC. */
  SIZE size;
  BOOL stale; /* The zoom, the scroll position or the document has changed. */
} Backdrop;

typedef struct Viewer {
  HWND window;
  Document document;
  AnnHandle automation; /* Edits the document's page in the window. */
  HWND toolBar;         /* Floats over the window until the user closes it. */
  uint32_t tool;        /* An ANN_TOOL_, kept across documents. */
  double zoom;          /* Window pixels per image pixel. */
  POINT scroll;         /* Of the zoomed image, in window pixels. */
  POINT origin;         /* Where the image's top-left corner lies in the window. */
  Backdrop backdrop;
} Viewer;

/* document.c */
int MakeSamplePage(Document* document);
int LoadDocument(Document* document, const wchar_t* imagePath);
int LoadAnnotations(Document* document, const wchar_t* path);
int SaveAnnotations(const Document* document, const wchar_t* path);
int SaveTiffWithAnnotations(const Document* document, const wchar_t* path);
int RenderBurntIn(const Document* document, const wchar_t* pngPath);
void FreeDocument(Document* document);
SIZE ImageSize(const AnnBitmapRecord* image);

/* sample_page.c */
int BuildSamplePage(AnnBitmapRecord* image, AnnHandle* page);

/* view.c */
void ShowDocument(Viewer* viewer, Document* document);
void ZoomTo(Viewer* viewer, double zoom, POINT anchor);
void ZoomStep(Viewer* viewer, int direction, POINT anchor);
void ZoomToFit(Viewer* viewer);
void ScrollTo(Viewer* viewer, int x, int y);
void ScrollBy(Viewer* viewer, int dx, int dy);
void LayOut(Viewer* viewer);
RECT ImageRect(const Viewer* viewer);
POINT WindowCentre(const Viewer* viewer);

/* window.c */
HWND CreateViewerWindow(HINSTANCE instance, Viewer* viewer);

/* editing.c */
BOOL StartEditing(Viewer* viewer);
void StopEditing(Viewer* viewer);
void EditDocument(Viewer* viewer);
void ReleaseDocument(Viewer* viewer);
void ChooseTool(Viewer* viewer, uint32_t tool);
void ShowToolBar(Viewer* viewer);
LRESULT OnAnnotationEvent(Viewer* viewer, WPARAM code, LPARAM value);
void Undo(Viewer* viewer);
void DeleteSelection(Viewer* viewer);
BOOL CanUndo(const Viewer* viewer);
BOOL HasSelection(const Viewer* viewer);

/* commands.c */
void RunCommand(Viewer* viewer, int command);
void ShowError(HWND window, const wchar_t* what, int code);

#endif
