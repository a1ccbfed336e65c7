// Drawing a page of stamps whose pictures are large enhanced metafiles, against the system playing the same
// pictures into the same places; and the system playing them record by record, as the library does, against
// playing them whole.
#include <cmath>
#include <vector>

#include "harness.h"
#include "zkann/zkann.h"

namespace zkann::bench {
namespace {

// Sets one large metafile as the picture of 200 stamps and times three ways of putting them on a
// memory bitmap: the library's drawing of the page, the system playing the whole picture for each
// stamp, and the system playing it one record at a time. StampPage owns the picture, the page and
// the surface that all three share. Each benchmark first compares the pixels of its two ways and
// fails if they differ, so that the ratio is always between equal results.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStampCount = 200;
constexpr int kColumns = 20;
constexpr int kStampWidth = 90;
constexpr int kStampHeight = 100;
constexpr int kGap = 5;
constexpr int kFigures = 1000;
constexpr int kPointsPerFigure = 100;
constexpr int kFiguresPerPen = 50;
constexpr int kPenWidths = 3;
constexpr int kPictureSide = 1000;
constexpr double kWaves = 12;

// Many-pointed lines across the picture, in a new pen every so often, as a drawing program writes them.
HENHMETAFILE MakePicture() {
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Require(recorder, "a recorder is made");
  std::vector<POINT> points(kPointsPerFigure);
  HPEN pen = nullptr;
  for (int figure = 0; figure < kFigures; ++figure) {
    // There are 20 pens of 50 figures each, with widths going 1, 2, 3, 1: figure 100 starts the
    // third pen, of width 3 and shade 100 * 255 / 1000 = 25.
    if (figure % kFiguresPerPen == 0) {
      const int shade = figure * 255 / kFigures;
      const HPEN next =
          CreatePen(PS_SOLID, 1 + figure / kFiguresPerPen % kPenWidths, RGB(shade, 90, 255 - shade));
      SelectObject(recorder, next);
      // The old pen can go only now that the new one has taken its place in the recorder.
      if (pen) DeleteObject(pen);
      pen = next;
    }
    // The waves grow from 0.5 to 500 around the middle line at 500, so every point stays within 0
    // to 1000.
    const double height = kPictureSide / 2.0 * (figure + 1) / kFigures;
    for (int i = 0; i < kPointsPerFigure; ++i) {
      // Dividing by one less than the count puts the last point exactly on the right edge.
      const double along = static_cast<double>(i) / (kPointsPerFigure - 1);
      points[i] = {std::lround(along * kPictureSide),
                   std::lround(kPictureSide / 2.0 + std::sin(along * kWaves + figure) * height)};
    }
    Polyline(recorder, points.data(), kPointsPerFigure);
  }
  // A stock pen takes over so that the last pen made here is free to be deleted.
  SelectObject(recorder, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  // The caller owns the returned metafile and has to delete it.
  return CloseEnhMetaFile(recorder);
}

// Stamps fill the grid row by row. Stamp 21 is in column 1 of row 1, at x = 5 + 95 = 100 and y = 5
// + 105 = 110; the last, 199, ends at 1900 by 1050, still on the surface.
RECT PlaceOf(int stamp) {
  const int x = kGap + stamp % kColumns * (kStampWidth + kGap);
  const int y = kGap + stamp / kColumns * (kStampHeight + kGap);
  return {x, y, x + kStampWidth, y + kStampHeight};
}

// A stamp's picture covers the pixels of its far edges too, and no more.
template <typename Play>
void PlayAsStamp(HDC dc, int stamp, Play play) {
  const RECT place = PlaceOf(stamp);
  const RECT played{place.left, place.top, place.right + 1, place.bottom + 1};
  SaveDC(dc);
  IntersectClipRect(dc, played.left, played.top, played.right, played.bottom);
  play(played);
  // Puts back the state just saved. Clip regions only ever shrink by intersection, so without this
  // the next stamp would be clipped away.
  RestoreDC(dc, -1);
}

int CALLBACK PlayRecord(HDC dc, HANDLETABLE* objects, const ENHMETARECORD* record, int objectCount, LPARAM) {
  PlayEnhMetaFileRecord(dc, objects, record, static_cast<UINT>(objectCount));
  // Returning zero would end the enumeration at this record.
  return TRUE;
}

// A page of the stamps, and a surface as large as the screen to draw it on.
class StampPage {
 public:
  // The picture and the DC already exist here, made by the member initialisers, and are checked
  // along with what the body creates.
  StampPage() {
    const AnnRectD bounds{0, 0, kWidth, kHeight};
    Require(picture_ && K_AnnCreateContainer(nullptr, &bounds, TRUE, &page_) == ANN_SUCCESS,
            "the page is made");
    for (int i = 0; i < kStampCount; ++i) {
      const RECT place = PlaceOf(i);
      const AnnRectD rect{1.0 * place.left, 1.0 * place.top, 1.0 * place.right, 1.0 * place.bottom};
      AnnHandle stamp = nullptr;
      Require(K_AnnCreateItem(page_, ANNOBJECT_STAMP, TRUE, &stamp) == ANN_SUCCESS &&
                  K_AnnSetRect(stamp, &rect) == ANN_SUCCESS &&
                  K_AnnSetShowStampBorder(stamp, FALSE, 0) == ANN_SUCCESS &&
                  K_AnnSetMetafile(stamp, picture_, ANN_METAFILE_PRIMARY, 0) == ANN_SUCCESS,
              "a stamp is set up");
    }
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32}};
    surface_ = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels_, nullptr, 0);
    Require(surface_ && dc_ && SelectObject(dc_, surface_), "the surface is made");
  }
  // The DC is deleted before the bitmap selected into it, and the page before the picture its
  // stamps were given.
  ~StampPage() {
    DeleteDC(dc_);
    DeleteObject(surface_);
    K_AnnDestroy(page_, ANN_FLAG_NO_NOTIFY);
    DeleteEnhMetaFile(picture_);
  }
  StampPage(const StampPage&) = delete;
  StampPage& operator=(const StampPage&) = delete;

  void Draw() const {
    const RECT whole{0, 0, kWidth, kHeight};
    Require(K_AnnDraw(dc_, &whole, page_) == ANN_SUCCESS, "the page is drawn");
    GdiFlush();
  }
  void Play() const {
    for (int i = 0; i < kStampCount; ++i)
      PlayAsStamp(dc_, i, [&](const RECT& played) { PlayEnhMetaFile(dc_, picture_, &played); });
    GdiFlush();
  }
  void PlayByRecords() const {
    for (int i = 0; i < kStampCount; ++i)
      PlayAsStamp(dc_, i,
                  [&](const RECT& played) { EnumEnhMetaFile(dc_, picture_, PlayRecord, nullptr, &played); });
    GdiFlush();
  }

  // What one way of drawing leaves on a white surface.
  std::vector<DWORD> Drawn(void (StampPage::*draw)() const) const {
    // Clears what the previous way left, which could otherwise hide a stamp that this one fails to
    // draw.
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
    GdiFlush();
    (this->*draw)();
    const auto* first = static_cast<const DWORD*>(pixels_);
    // Rows of 32-bit pixels have no padding, so the surface is one run of DWORDs. It is copied
    // because the next way draws over the same pixels.
    return {first, first + size_t{kWidth} * kHeight};
  }

 private:
  HENHMETAFILE picture_ = MakePicture();
  AnnHandle page_ = nullptr;
  HDC dc_ = CreateCompatibleDC(nullptr);
  HBITMAP surface_ = nullptr;
  void* pixels_ = nullptr;
};

Comparison DrawRatio() {
  const StampPage page;
  Require(page.Drawn(&StampPage::Draw) == page.Drawn(&StampPage::Play),
          "the page shows what the system plays");
  // Comparing the pixels has already run both ways once, so neither is timed on its first drawing.
  return {Seconds([&] { page.Draw(); }), Seconds([&] { page.Play(); })};
}

Comparison ByRecordsRatio() {
  const StampPage page;
  Require(page.Drawn(&StampPage::PlayByRecords) == page.Drawn(&StampPage::Play),
          "record by record plays what the whole does");
  return {Seconds([&] { page.PlayByRecords(); }), Seconds([&] { page.Play(); })};
}

const Benchmark kDraw{"draw 200 stamps of large metafiles / play them", 1.5, DrawRatio};
// The limit lets playing by records take half as long again as playing whole.
const Benchmark kByRecords{"play 200 large metafiles record by record / whole", 1.5, ByRecordsRatio};

}  // namespace
}  // namespace zkann::bench
