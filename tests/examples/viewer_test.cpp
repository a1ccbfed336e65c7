// The example viewer, run as a user runs it: burning a page's annotations into a PNG, and painting its
// window.
#include "../../examples/viewer/resource.h"
#include "../../examples/viewer/sample_page.h"

#include <vector>

#include "support/objects.h"
#include "support/run_program.h"

namespace zkann::test {
namespace {

constexpr COLORREF kPaper = RGB(252, 251, 246);
constexpr COLORREF kRectangleFill = RGB(200, 220, 250);

COLORREF PixelOf(const wchar_t* file, int x, int y) {
  AnnBitmapRecord image{};
  COLORREF colour = CLR_INVALID;
  EXPECT_EQ(K_BitmapLoad(file, &image, sizeof image, nullptr), ANN_SUCCESS);
  EXPECT_EQ(K_BitmapGetPixel(&image, x, y, &colour), ANN_SUCCESS);
  K_BitmapFree(&image);
  return colour;
}

POINT CellPoint(int cell, int dx, int dy) {
  const int column = cell % SAMPLE_COLUMNS, row = cell / SAMPLE_COLUMNS;
  return {SAMPLE_GRID_LEFT + column * (SAMPLE_CELL_WIDTH + SAMPLE_GAP) + dx,
          SAMPLE_GRID_TOP + row * (SAMPLE_CELL_HEIGHT + SAMPLE_GAP) + dy};
}

TEST(Viewer, BurnsTheSamplePagesObjectsIntoItsPaper) {
  ASSERT_EQ(RunProgram(L"viewer.exe --render sample.png"), 0);
  const POINT redaction =
      CellPoint(SAMPLE_REDACTION_CELL, (SAMPLE_REDACTION_LEFT + SAMPLE_REDACTION_RIGHT) / 2,
                (SAMPLE_REDACTION_TOP + SAMPLE_REDACTION_BOTTOM) / 2);
  const int rectangleCell = 2;
  const POINT rectangle = CellPoint(rectangleCell, SAMPLE_CELL_WIDTH / 2, SAMPLE_DRAWING_HEIGHT / 2);
  EXPECT_EQ(PixelOf(L"sample.png", 2, 2), kPaper);
  EXPECT_EQ(PixelOf(L"sample.png", redaction.x, redaction.y), RGB(0, 0, 0));
  EXPECT_EQ(PixelOf(L"sample.png", rectangle.x, rectangle.y), kRectangleFill);
}

// The annotations of a TIFF come from its tag.
TEST(Viewer, BurnsInTheAnnotationsThatATiffCarries) {
  AnnBitmapRecord black{};
  ASSERT_EQ(K_BitmapCreate(&black, sizeof black, 200, 100, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  const Owned page = CreateContainer({0, 0, 200, 100});
  const AnnHandle box = AddBox(page, ANNOBJECT_RECT, {20, 20, 80, 60});
  ASSERT_EQ(K_AnnSetBackColor(box, RGB(255, 0, 0), 0), ANN_SUCCESS);
  ASSERT_EQ(K_AnnSetFillMode(box, ANN_FILLMODE_OPAQUE, ANN_KEEP_ALPHA, 0), ANN_SUCCESS);
  ASSERT_EQ(K_AnnSaveTag(page, ANN_FORMAT_XML, 0), ANN_SUCCESS);
  ASSERT_EQ(K_BitmapSave(L"tagged.tif", &black, ANN_IMAGE_TIFF, nullptr), ANN_SUCCESS);
  K_BitmapFree(&black);

  ASSERT_EQ(RunProgram(L"viewer.exe --render tagged.png tagged.tif"), 0);
  EXPECT_EQ(PixelOf(L"tagged.png", 50, 40), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(L"tagged.png", 150, 50), RGB(0, 0, 0));
}

TEST(Viewer, AnswersAFailureWithoutWritingAPicture) {
  EXPECT_EQ(RunProgram(L"viewer.exe --render"), 2);
  EXPECT_EQ(RunProgram(L"viewer.exe --render missing.png missing.tif"), 1);
  EXPECT_EQ(GetFileAttributesW(L"missing.png"), INVALID_FILE_ATTRIBUTES);
}

// The viewer on its sample page, in a process of its own, closed at the end.
class RunningViewer {
 public:
  RunningViewer() {
    std::wstring line = L"viewer.exe";
    STARTUPINFOW startup{.cb = sizeof startup};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &child_))
      return;
    WaitForInputIdle(child_.hProcess, kPatience);
    for (DWORD waited = 0; !window_ && waited < kPatience; waited += kPoll) {
      Sleep(kPoll);
      window_ = FindWindowW(L"ZkannViewer", nullptr);
    }
  }
  ~RunningViewer() {
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (!child_.hProcess) return;
    if (WaitForSingleObject(child_.hProcess, kPatience) != WAIT_OBJECT_0)
      TerminateProcess(child_.hProcess, 1);
    CloseHandle(child_.hThread);
    CloseHandle(child_.hProcess);
  }
  RunningViewer(const RunningViewer&) = delete;
  RunningViewer& operator=(const RunningViewer&) = delete;

  HWND Window() const { return window_; }

  void Command(int id) const {
    SendMessageW(window_, WM_COMMAND, id, 0);
    Settle();
  }

  // Repaints the part of the client area, and answers the client area as the screen then shows it.
  std::vector<COLORREF> Repaint(const RECT* part) const {
    InvalidateRect(window_, part, FALSE);
    Settle();
    RECT client{};
    GetClientRect(window_, &client);
    POINT corner{};
    ClientToScreen(window_, &corner);
    std::vector<COLORREF> pixels(static_cast<size_t>(client.right) * client.bottom);
    BITMAPINFO format{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                    .biWidth = client.right,
                                    .biHeight = -client.bottom,
                                    .biPlanes = 1,
                                    .biBitCount = 32,
                                    .biCompression = BI_RGB}};
    const HDC screen = GetDC(nullptr);
    const HDC copy = CreateCompatibleDC(screen);
    const HBITMAP bits = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ previous = SelectObject(copy, bits);
    BitBlt(copy, 0, 0, client.right, client.bottom, screen, corner.x, corner.y, SRCCOPY);
    SelectObject(copy, previous);
    GetDIBits(copy, bits, 0, client.bottom, pixels.data(), &format, DIB_RGB_COLORS);
    DeleteObject(bits);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    return pixels;
  }

 private:
  static constexpr DWORD kPatience = 20'000, kPoll = 50, kSettle = 500;

  // Until the viewer has painted, and Wine has shown its window's new pixels on the screen.
  void Settle() const {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_BLOCK, kPatience, &answer);
    Sleep(kSettle);
  }

  PROCESS_INFORMATION child_{};
  HWND window_ = nullptr;
};

// A part repainted alone must show the pixels that painting the whole window gave, or dragging an object
// leaves the outline of each repainted rectangle behind: below 100% the image is smoothed, and a stretch
// clipped to the part samples it afresh. The tool bar floats at the top left, away from the part.
TEST(Viewer, ARepaintedPartMatchesTheWholeWindowsPaint) {
  const RunningViewer viewer;
  ASSERT_TRUE(viewer.Window()) << "the viewer did not open its window";
  const struct {
    const char* name;
    std::vector<int> commands;
  } views[]{{"fitted", {IDM_FIT}},
            {"zoomed in from fitted", {IDM_FIT, IDM_ZOOM_IN}},
            {"zoomed in from actual size", {IDM_ACTUAL_SIZE, IDM_ZOOM_IN}}};
  const RECT part{301, 203, 368, 254};
  for (const auto& view : views) {
    for (const int command : view.commands) viewer.Command(command);
    const std::vector<COLORREF> whole = viewer.Repaint(nullptr);
    const std::vector<COLORREF> again = viewer.Repaint(&part);
    RECT client{};
    GetClientRect(viewer.Window(), &client);
    ASSERT_EQ(whole.size(), again.size());
    int differing = 0;
    for (int y = part.top; y < part.bottom; ++y) {
      for (int x = part.left; x < part.right; ++x) {
        const size_t at = static_cast<size_t>(y) * client.right + x;
        differing += whole[at] != again[at];
      }
    }
    wchar_t title[MAX_PATH]{};
    GetWindowTextW(viewer.Window(), title, MAX_PATH);
    EXPECT_EQ(differing, 0) << view.name << ": " << ::testing::PrintToString(std::wstring{title});
  }
}

}  // namespace
}  // namespace zkann::test
