// The example viewer, run as a user runs it: burning a page's annotations into a PNG.
#include "../../examples/viewer/sample_page.h"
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

}  // namespace
}  // namespace zkann::test
