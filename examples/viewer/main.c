/* The viewer: shows an image with its annotations and lets the user edit them, or with --render burns them in
 * and writes a PNG.
 *
 *   viewer [IMAGE]                   opens IMAGE, or else the built-in sample page
 *   viewer --render OUT.png [IMAGE]  writes OUT.png and shows no window
 */
#include <stdio.h>
#include <wchar.h>

#include "resource.h"
#include "viewer.h"

typedef struct Arguments {
  const wchar_t* image;  /* Null for the sample page. */
  const wchar_t* render; /* Null to open a window. */
  BOOL valid;
} Arguments;

static Arguments ReadArguments(int count, wchar_t** values) {
  Arguments arguments = {NULL, NULL, TRUE};
  int next = 1;
  if (next < count && wcscmp(values[next], L"--render") == 0) {
    arguments.render = next + 1 < count ? values[next + 1] : NULL;
    arguments.valid = arguments.render != NULL;
    next += 2;
  }
  if (next < count) arguments.image = values[next++];
  if (next < count) arguments.valid = FALSE;
  return arguments;
}

static int OpenDocument(Document* document, const wchar_t* image) {
  return image ? LoadDocument(document, image) : MakeSamplePage(document);
}

/* Runs without a window, so it reports to the console and through its exit status. */
static int Render(const Arguments* arguments) {
  Document document = {0};
  int result = OpenDocument(&document, arguments->image);
  if (result == ANN_SUCCESS) result = RenderBurntIn(&document, arguments->render);
  FreeDocument(&document);
  if (result == ANN_SUCCESS) return 0;
  fwprintf(stderr, L"viewer: cannot render %ls: the library answered %d.\n", arguments->render, result);
  return 1;
}

/* An image that does not open is reported, and the sample page is shown in its place. */
static void OpenFirstDocument(Viewer* viewer, const wchar_t* image) {
  Document document = {0};
  int result = OpenDocument(&document, image);
  if (result != ANN_SUCCESS && image) {
    ShowError(viewer->window, L"The image could not be opened; here is the sample page.", result);
    result = MakeSamplePage(&document);
  }
  if (result == ANN_SUCCESS)
    ShowDocument(viewer, &document);
  else
    ShowError(viewer->window, L"The sample page could not be made.", result);
}

static int RunWindow(HINSTANCE instance, const Arguments* arguments, int show) {
  Viewer viewer = {0};
  if (!CreateViewerWindow(instance, &viewer)) return 1;
  ShowWindow(viewer.window, show);
  OpenFirstDocument(&viewer, arguments->image);
  ShowToolBar(&viewer);
  const HACCEL shortcuts = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_SHORTCUTS));
  MSG message;
  while (GetMessageW(&message, NULL, 0, 0) > 0) {
    /* Only keys meant for the page: typing a note's text into its edit box must not change the tool. */
    if (message.hwnd == viewer.window && TranslateAcceleratorW(viewer.window, shortcuts, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return (int)message.wParam;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show) {
  (void)previous;
  (void)commandLine;
  int count = 0;
  wchar_t** values = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!values) return 1;
  const Arguments arguments = ReadArguments(count, values);
  int status = 2;
  if (!arguments.valid) {
    fwprintf(stderr, L"usage: viewer [--render OUT.png] [IMAGE]\n");
  } else {
    status = arguments.render ? Render(&arguments) : RunWindow(instance, &arguments, show);
  }
  LocalFree(values);
  return status;
}
