// Painting bitmaps, playing metafiles, and curves.
#include "platform/display/bitmap_paint.h"
#include "platform/display/curve.h"
#include "platform/display/metafile.h"
#include "platform/kernel/bitmap_transform.h"
#include "platform/pictures.h"
#include "support/canvas.h"

namespace zkann::test {
namespace {

// This overload hides the ones in the enclosing namespace, which is why calls to those are written
// test::SketchOf.
Sketch SketchOf(const Canvas& canvas) {
  return test::SketchOf({canvas.Bounds().right, canvas.Bounds().bottom},
                        [&](int x, int y) { return canvas.At(x, y); });
}

TEST(BitmapPaint, ShowsEveryFormatUprightAndClipped) {
  // The source is columns 1 and 2, "RG" over "BW", stretched to double width from column 1 on. The
  // clip ends at column 4, so the last white or green column is cut and the black ground stays
  // there.
  constexpr RECT kSource{1, 0, 3, 2}, kClip{0, 0, 4, 2};
  for (const int bits : {4, 8, 16, 24, 32}) {
    for (uint32_t view = ANN_VIEW_TOP_LEFT; view <= ANN_VIEW_LEFT_BOTTOM; ++view) {
      const Canvas canvas{5, 2, Ink('K')};
      // The remainder alternates the colour order from one view to the next.
      const Bitmap bitmap = Drawn({"WRG", "WBW"}, bits, view % 2, view);
      ASSERT_EQ(DisplayPaintBitmap(canvas.dc(), bitmap, &kSource, {1, 0, 5, 2}, &kClip), ANN_SUCCESS);
      EXPECT_EQ(SketchOf(canvas), (Sketch{"KRRGK", "KBBWK"})) << bits << " bits, view " << view;
      // Column 4 lay outside the clip, so its being visible shows that the caller's clipping was
      // put back.
      EXPECT_TRUE(PtVisible(canvas.dc(), 4, 1));
    }
  }
}

TEST(BitmapPaint, LeavesTheGroundOutsideTheRegionUnderEveryOperation) {
  // Each pixel is doubled over a blue ground, and green is transparent. Where the bitmap is drawn,
  // AND of red and blue is black; XOR of red and blue is magenta, which has no letter and shows as
  // a question mark; XNOR of the two is green. The ground outside the region stays blue under each
  // operation.
  const std::pair<DWORD, Sketch> cases[] = {{SRCCOPY, {"BBRRWW", "KKBBBB"}},
                                            {SRCAND, {"BBKKBB", "KKBBBB"}},
                                            {SRCINVERT, {"BB????", "BBBBBB"}},
                                            {kSourceXnor, {"BBGGBB", "??BBBB"}}};
  for (const auto& [operation, expected] : cases) {
    // Entry 3 of the palette is green, so the colour and the index must select the same pixels.
    for (const COLORREF transparent : {Ink('G'), PALETTEINDEX(3)}) {
      Bitmap bitmap = Drawn({"GRW", "KGG"}, 4);
      DisplayBitmapRegionFromColor(bitmap, transparent);
      const Canvas canvas{6, 2, Ink('B')};
      ASSERT_EQ(DisplayPaintBitmapRegion(canvas.dc(), bitmap, nullptr, canvas.Bounds(), nullptr, operation),
                ANN_SUCCESS);
      EXPECT_EQ(SketchOf(canvas), expected) << std::hex << operation;
    }
  }
}

// As a host would make a Windows metafile of an enhanced one.
AnnMetafileRecord AsWindowsMetafile(const AnnMetafileRecord& enhanced) {
  const Bytes emf = DisplayMetafileToBytes(enhanced);
  const EnhMetafile picture{SetEnhMetaFileBits(static_cast<UINT>(emf.size()), emf.data())};
  const ScreenDC screen;
  // The first call, without a buffer, only answers the size; the second fills the bytes.
  Bytes wmf(GetWinMetaFileBits(picture.get(), 0, nullptr, MM_ANISOTROPIC, screen.get()));
  wmf.resize(GetWinMetaFileBits(picture.get(), static_cast<UINT>(wmf.size()), wmf.data(), MM_ANISOTROPIC,
                                screen.get()));
  AnnMetafileInfo sizes = enhanced.Info();
  // Clears the window's extent, so the picture has to be placed by the remaining sizes that
  // accompany the bytes.
  sizes.WindowWidth = sizes.WindowHeight = 0;
  AnnMetafileRecord converted;
  EXPECT_EQ(DisplayMetafileFromBytes(wmf, sizes, converted), ANN_SUCCESS);
  return converted;
}

TEST(BitmapPaint, TransparencySurvivesBothKindsOfMetafile) {
  Bitmap bitmap = Drawn({"WR", "GW"});
  DisplayBitmapRegionFromColor(bitmap, Ink('W'));
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(DisplayPaintBitmapRegion(recorder, bitmap, nullptr, {0, 0, 80, 80}), ANN_SUCCESS);
  AnnMetafileRecord enhanced;
  ASSERT_EQ(DisplayMetafileFromHandle(EnhMetafile{CloseEnhMetaFile(recorder)}.get(), enhanced), ANN_SUCCESS);
  for (const AnnMetafileRecord& record : {enhanced, AsWindowsMetafile(enhanced)}) {
    const Canvas canvas{40, 40, Ink('B')};
    ASSERT_EQ(DisplayPlayMetafile(canvas.dc(), record, canvas.Bounds()), ANN_SUCCESS);
    // Recorded at 80 x 80 and played at 40 x 40, each bitmap pixel covers 20 x 20, and the samples
    // are taken at the centres. White was transparent, so the blue ground shows in its place.
    EXPECT_EQ(test::SketchOf({2, 2}, [&](int x, int y) { return canvas.At(10 + 20 * x, 10 + 20 * y); }),
              (Sketch{"BR", "GB"}));
  }
}

TEST(BitmapPaint, CountsThePixelsOfARegion) {
  const Region frame{CreateRectRgn(-5, -5, 5, 5)};
  CombineRgn(frame.get(), frame.get(), Region{CreateRectRgn(0, 0, 2, 3)}.get(), RGN_DIFF);
  // A 10 x 10 square less a hole of 2 x 3: 100 - 6 = 94.
  EXPECT_EQ(DisplayRegionArea(frame.get()), 94u);
}

// Red in the top-left quarter of (100, 200)-(300, 600) and blue in the bottom-right one.
Bytes QuartersWmf(bool withWindow) {
  const HDC dc = CreateMetaFileW(nullptr);
  // With a window the bits state their own extent. The viewport origin far off at (500, 500) is
  // there to be overridden: the picture must still land in the rectangle that is asked for.
  if (withWindow) {
    SetWindowOrgEx(dc, 100, 200, nullptr);
    SetWindowExtEx(dc, 200, 400, nullptr);
    SetViewportOrgEx(dc, 500, 500, nullptr);
  }
  for (const auto& [letter, corner] : {std::pair{'R', POINT{100, 200}}, {'B', {200, 400}}}) {
    const Brush brush{CreateSolidBrush(Ink(letter))};
    const Selected selected{dc, brush};
    PatBlt(dc, corner.x, corner.y, 100, 200, PATCOPY);
  }
  const WinMetafile metafile{CloseMetaFile(dc)};
  Bytes bits(GetMetaFileBitsEx(metafile.get(), 0, nullptr));
  GetMetaFileBitsEx(metafile.get(), bits.size(), bits.data());
  return bits;
}

Bytes Placeable(const Bytes& bits) {
  // The bounds are 100, 200, 300 and 600, at 192 units per inch. The remaining words, the checksum
  // among them, stay zero, and Parsed expects success all the same, so the reader must not insist
  // on a checksum.
  const std::array<uint16_t, 11> header{0xCDD7, 0x9AC6, 0, 100, 200, 300, 600, 192};
  Bytes file;
  Append(file, BytesOf(header));
  Append(file, bits);
  return file;
}

AnnMetafileRecord Parsed(const Bytes& bytes) {
  AnnMetafileRecord record;
  EXPECT_EQ(DisplayMetafileFromBytes(bytes, record), ANN_SUCCESS);
  return record;
}

Sketch Quarters(const Canvas& canvas) {
  // The picture fills 40 x 40 pixels, so its quarters meet at 20. Samples at 17 and 23 lie three
  // pixels to either side of that, and the third column, at 44, lies outside and must stay white.
  return test::SketchOf({3, 2},
                        [&](int x, int y) { return canvas.At(17 + 6 * x + (x == 2) * 15, 17 + 6 * y); });
}

TEST(Metafile, EveryKindFillsTheRectangleItIsPlayedInto) {
  const AnnMetafileRecord placeable = Parsed(Placeable(QuartersWmf(false)));
  // 200 units at 192 per inch are 100 pixels at 96 per inch, and 400 units are 200.
  EXPECT_EQ(placeable.NaturalSize().cx, 100);
  EXPECT_EQ(placeable.NaturalSize().cy, 200);
  const AnnMetafileRecord enhanced = AnnWmfToEmf(nullptr, placeable);
  ASSERT_TRUE(enhanced.Enhanced());
  const AnnMetafileRecord kinds[] = {Parsed(QuartersWmf(true)),
                                     Parsed(QuartersWmf(false)),
                                     placeable,
                                     enhanced,
                                     Parsed(DisplayMetafileToBytes(placeable)),
                                     Parsed(DisplayMetafileToBytes(enhanced))};
  for (const AnnMetafileRecord& record : kinds) {
    SCOPED_TRACE(&record - kinds);
    Canvas canvas{60, 60};
    // Offsets the target's origin by the corner of the rectangle, so the picture lands at (0, 0)
    // only if the caller's viewport is respected.
    SetViewportOrgEx(canvas.dc(), -7, -9, nullptr);
    ASSERT_EQ(DisplayPlayMetafile(canvas.dc(), record, {7, 9, 47, 49}), ANN_SUCCESS);
    // Playing changes the mapping mode for its own use and has to restore it.
    EXPECT_EQ(GetMapMode(canvas.dc()), MM_TEXT);
    EXPECT_EQ(Quarters(canvas), (Sketch{"RWW", "WBW"}));

    const Canvas turned{60, 60};
    // Maps (x, y) to (40 - y, x), a clockwise quarter turn: red moves from top left to top right,
    // and blue from bottom right to bottom left.
    const XFORM quarterTurn{0, 1, -1, 0, 40, 0};
    // Windows accepts a world transform only in the advanced graphics mode.
    SetGraphicsMode(turned.dc(), GM_ADVANCED);
    SetWorldTransform(turned.dc(), &quarterTurn);
    ASSERT_EQ(DisplayPlayMetafile(turned.dc(), record, {0, 0, 40, 40}), ANN_SUCCESS);
    EXPECT_EQ(Quarters(turned), (Sketch{"WRW", "BWW"}));
  }
}

TEST(Metafile, KeepsAPlaceableHeadersExtentInItsBits) {
  // Byte 6 is the low byte of the left edge, so 100 becomes 0 and the width 300 - 0 = 300. The
  // extent must survive being written out and parsed again.
  Bytes file = Placeable(QuartersWmf(false));
  file[6] = 0;  // The left edge, so that the extent is not simply what is drawn.
  const AnnMetafileInfo info = Parsed(DisplayMetafileToBytes(Parsed(file))).Info();
  EXPECT_EQ(info.WindowLeft, 0);
  EXPECT_EQ(info.WindowWidth, 300);
}

TEST(Metafile, BecomesPixelsInProportion) {
  Bitmap bitmap;
  // A height of 0 asks for one in proportion: an extent of 200 x 400 at width 2 gives 4 rows. The
  // quarters that nothing paints keep the green ground.
  ASSERT_EQ(DisplayMetafileToBitmap(Parsed(QuartersWmf(true)), {2, 0}, Ink('G'), bitmap), ANN_SUCCESS);
  EXPECT_EQ(test::SketchOf(bitmap), (Sketch{"RG", "RG", "GB", "GB"}));
}

TEST(Metafile, RefusesEveryTruncationAndForeignHandles) {
  const AnnMetafileRecord original = Parsed(QuartersWmf(true));
  AnnMetafileRecord record = original;
  // Each proper prefix of either kind is refused. The record is passed as the output every time,
  // so the last check shows that no failure replaced it.
  for (const Bytes& file :
       {Placeable(QuartersWmf(true)), DisplayMetafileToBytes(AnnWmfToEmf(nullptr, original))}) {
    for (size_t size = 0; size < file.size(); ++size) {
      ASSERT_EQ(DisplayMetafileFromBytes(Bytes(file.begin(), file.begin() + size), record),
                ANN_ERR_FILE_FORMAT);
    }
  }
  EXPECT_EQ(DisplayMetafileFromHandle(GetStockObject(BLACK_PEN), record), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(record.Handle(), original.Handle());
}

std::vector<LONG> Bezier(std::vector<POINT> points, bool closed) {
  std::vector<LONG> numbers;
  for (const POINT point : DisplayCurveToBezier(points, closed))
    numbers.insert(numbers.end(), {point.x, point.y});
  return numbers;
}

TEST(Curve, IsACardinalSplineWithOneCubicPerSegment) {
  const std::vector<POINT> points{{0, 0}, {60, 60}, {120, 0}};
  // A control point lies a sixth of the distance between the neighbours away from its point: at
  // (60, 60) that is 120 / 6 = 20, giving 40 and 80. An open end uses itself as the missing
  // neighbour, hence (10, 10).
  EXPECT_EQ(Bezier(points, false),
            (std::vector<LONG>{0, 0, 10, 10, 40, 60, 60, 60, 80, 60, 110, 10, 120, 0}));
  // Closed, the ends are neighbours too: at (0, 0) the offset is (60 - 120, 60 - 0) / 6 = (-10,
  // 10). A third cubic leads back to the start.
  EXPECT_EQ(Bezier(points, true), (std::vector<LONG>{0,   0,  -10, 10, 40,  60,  60, 60,  80, 60,
                                                     130, 10, 120, 0,  110, -10, 10, -10, 0,  0}));
  EXPECT_TRUE(Bezier({{1, 1}}, true).empty());
  // Number 8 is the x of the control point after the second point. Unclamped it would lie a sixth
  // of the whole range beyond LONG_MAX.
  EXPECT_EQ(Bezier({{LONG_MIN, 0}, {LONG_MAX, 0}, {LONG_MAX, 0}}, false)[8], LONG_MAX);
}

}  // namespace
}  // namespace zkann::test
