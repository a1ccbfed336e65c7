// Drawing turned stamps again, against drawing them turned anew.
#include <vector>

#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

// Fills a page with 60 stamps of one picture, each turned by its own angle, and times drawing it
// in two ways. In the first, every stamp is turned a little further between drawings; in the
// second nothing changes between them. The quotient of the second time to the first is low only if
// an unchanged stamp is cheaper to draw than a newly turned one.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStampCount = 60;
constexpr int kPictureSide = 160;
constexpr int kColumns = 10;

AnnBitmapRecord MakePicture() {
  AnnBitmapRecord picture{};
  Require(K_BitmapCreate(&picture, sizeof picture, kPictureSide, kPictureSide, 24, ANN_ORDER_BGR,
                         ANN_VIEW_TOP_LEFT, nullptr) == ANN_SUCCESS,
          "a picture is made");
  std::vector<char> rows(size_t{picture.BytesPerLine} * kPictureSide);
  // The bytes repeat after 251, which does not divide a row of at least 480 bytes, so neighbouring
  // rows differ.
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<char>(i * 7 % 251);
  Require(K_BitmapPutRows(&picture, 0, kPictureSide, rows.data(), rows.size()) == ANN_SUCCESS,
          "the picture is filled");
  return picture;
}

Comparison RedrawRatio() {
  const AnnRectD bounds{0, 0, kWidth, kHeight};
  AnnHandle page = nullptr;
  Require(K_AnnCreateContainer(nullptr, &bounds, TRUE, &page) == ANN_SUCCESS, "the page is made");
  AnnBitmapRecord picture = MakePicture();
  std::vector<AnnHandle> stamps;
  for (int i = 0; i < kStampCount; ++i) {
    AnnHandle stamp = nullptr;
    // Ten stamps to a row: stamp 59 is in column 9 of row 5, at x = 1705 and y = 890, and its
    // unturned box ends at 1845 and 1010, inside the page.
    const double x = 40.0 + i % kColumns * 185;
    const double y = 40.0 + i / kColumns * 170;
    const AnnRectD rect{x, y, x + 140, y + 120};
    Require(K_AnnCreateItem(page, ANNOBJECT_STAMP, TRUE, &stamp) == ANN_SUCCESS &&
                K_AnnSetRect(stamp, &rect) == ANN_SUCCESS &&
                K_AnnSetBitmap(stamp, &picture, 0) == ANN_SUCCESS &&
                K_AnnRotate(stamp, 10.0 + i, nullptr, 0) == ANN_SUCCESS,
            "a stamp is set up");
    stamps.push_back(stamp);
  }

  // The negative height makes the rows run from the top down.
  const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32}};
  void* pixels = nullptr;
  const HBITMAP surface = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
  const HDC dc = CreateCompatibleDC(nullptr);
  Require(surface && SelectObject(dc, surface), "the surface is made");
  const auto draw = [&] {
    Require(K_AnnDraw(dc, nullptr, page) == ANN_SUCCESS, "the page is drawn");
    // GDI may batch its calls; flushing makes the batched work count in the drawing that caused
    // it.
    GdiFlush();
  };
  // A turn by another degree, back and forth, so that each drawing has to turn every picture anew.
  double degree = 1;
  const auto turnFurther = [&] {
    for (const AnnHandle stamp : stamps) K_AnnRotate(stamp, degree, nullptr, 0);
    degree = -degree;
  };
  const double anew = Seconds(draw, turnFurther);
  // The last measured drawing may precede a turn, so this one settles the stamps at their final
  // angles before the unchanged page is timed.
  draw();
  const double again = Seconds(draw);

  DeleteDC(dc);
  DeleteObject(surface);
  K_BitmapFree(&picture);
  K_AnnDestroy(page, ANN_FLAG_NO_NOTIFY);
  return {again, anew};
}

const Benchmark kRedraw{"redraw 60 turned stamps / turn them anew", 0.5, RedrawRatio};

}  // namespace
}  // namespace zkann::bench
