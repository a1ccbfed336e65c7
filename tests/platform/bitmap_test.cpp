// Bitmaps: storage, sharing, transforms, scrambling, and the forms that GDI knows.
#include "platform/kernel/bitmap.h"

#include "platform/display/bitmap_paint.h"
#include "platform/kernel/bitmap_dib.h"
#include "platform/kernel/bitmap_record.h"
#include "platform/kernel/bitmap_scramble.h"
#include "platform/kernel/bitmap_transform.h"
#include "platform/kernel/chacha20.h"
#include "platform/pictures.h"
#include "support/failure_sweep.h"

namespace zkann::test {
namespace {

// Three pixels by two, with no symmetry, so each flip or turn of it gives a different sketch.
const Sketch kFlag{"RGB", "KWW"};

TEST(Bitmap, RefusesFormatsThatCannotExist) {
  // A side below 1, a depth of 12 bits, or gray order at 24 bits is a parameter error. The other
  // sizes are well formed but too large: 65536 x 65536 at 8 bits, like one row of 1 << 30 pixels
  // at 32 bits, needs 2^32 bytes, which 32-bit arithmetic would wrap to 0.
  const std::pair<BitmapFormat, Status> cases[] = {
      {{0, 1, 8}, ANN_ERR_INVALID_PARAMETER},  {{1, -1, 8}, ANN_ERR_INVALID_PARAMETER},
      {{1, 1, 12}, ANN_ERR_INVALID_PARAMETER}, {{1, 1, 24, ANN_ORDER_GRAY}, ANN_ERR_INVALID_PARAMETER},
      {{65536, 65536, 8}, ANN_ERR_NO_MEMORY},  {{INT_MAX, INT_MAX, 32}, ANN_ERR_NO_MEMORY},
      {{1 << 30, 1, 32}, ANN_ERR_NO_MEMORY},
  };
  // Starts out holding a picture, so that the sketch after the loop proves a refused Allocate
  // leaves its output alone.
  Bitmap bitmap = Drawn(kFlag);
  for (const auto& [format, expected] : cases) {
    EXPECT_EQ(Bitmap::Allocate(format, {}, bitmap), expected) << format.Width << "x" << format.Height;
    EXPECT_FALSE(BitmapByteCount(format));
  }
  EXPECT_EQ(SketchOf(bitmap), kFlag);
}

TEST(Bitmap, StoresPixelsAsFilesExpectThem) {
  // The leftmost pixel takes the highest bit: white, black, white is 101, hence 0xA0. Rows are
  // padded to four bytes.
  EXPECT_EQ(BytesIn(Drawn({"WKW"}, 1)), (Bytes{0xA0, 0, 0, 0}));
  // Two pixels share a byte, the left one in the high half. Red, green and blue are palette
  // entries 2, 3 and 4.
  EXPECT_EQ(BytesIn(Drawn({"RGB"}, 4)), (Bytes{0x23, 0x40, 0, 0}));
  // Five bits per channel, low byte first: red is 0x7C00 in the default order and 0x001F in RGB
  // order.
  EXPECT_EQ(BytesIn(Drawn({"R"}, 16)), (Bytes{0x00, 0x7C, 0, 0}));
  EXPECT_EQ(BytesIn(Drawn({"R"}, 16, ANN_ORDER_RGB)), (Bytes{0x1F, 0, 0, 0}));
  EXPECT_EQ(BytesIn(Drawn({"W"}, 16, ANN_ORDER_GRAY)), (Bytes{0xFF, 0xFF, 0, 0}));
  EXPECT_EQ(BytesIn(Drawn({"R"}, 24, ANN_ORDER_RGB)), (Bytes{0xFF, 0, 0, 0}));
  EXPECT_EQ(BytesIn(Drawn({"R"}, 32)), (Bytes{0, 0, 0xFF, 0xFF}));
}

TEST(Bitmap, ViewPerspectivesNameTheSidesOfRowAndColumnZero) {
  // Indexed by the view's value. View 0 reads like view 1, and from the sixth entry on rows and
  // columns change places, so 3 x 2 is seen as 2 x 3.
  const Sketch shown[] = {kFlag,
                          kFlag,
                          {"BGR", "WWK"},
                          {"WWK", "BGR"},
                          {"KWW", "RGB"},
                          {"RK", "GW", "BW"},
                          {"KR", "WG", "WB"},
                          {"WB", "WG", "KR"},
                          {"BW", "GW", "RK"}};
  for (uint32_t view = 0; view <= ANN_VIEW_LEFT_BOTTOM; ++view) {
    Bitmap bitmap = Drawn(kFlag);
    // Relabelling changes how the pixels are read, so the picture turns.
    // KernelBitmapChangeViewPerspective below does the opposite: it changes the view and keeps the
    // picture.
    bitmap.RelabelViewPerspective(view);
    EXPECT_EQ(SketchOf(bitmap), shown[view]) << view;

    Bitmap corner;
    // The rectangle is given as the viewer sees it and starts outside the picture. What remains
    // after clipping is (0, 0)-(2, 1), the first two letters of the top row.
    ASSERT_EQ(KernelBitmapCopyRect(bitmap, KernelBitmapMapRect(bitmap, {-5, -5, 2, 1}), corner), ANN_SUCCESS);
    EXPECT_EQ(SketchOf(corner), Sketch{shown[view][0].substr(0, 2)}) << view;

    ASSERT_EQ(KernelBitmapChangeViewPerspective(bitmap, ANN_VIEW_RIGHT_TOP), ANN_SUCCESS);
    EXPECT_EQ(SketchOf(bitmap), shown[view]) << view;
  }
}

TEST(Bitmap, CopiesSharePixelsUntilOneChanges) {
  const Bitmap original = Drawn(kFlag);
  Bitmap copy = original;
  // A region belongs to the one copy and does not make it take pixels of its own; the fill below
  // does.
  DisplayBitmapRectRegion(copy);
  EXPECT_EQ(copy.Pixels().data(), original.Pixels().data());
  EXPECT_FALSE(DisplayBitmapHasRegion(original));
  EXPECT_EQ(KernelBitmapFill(copy, Ink('G')), ANN_SUCCESS);
  EXPECT_EQ(SketchOf(copy), (Sketch{"GGG", "GGG"}));
  EXPECT_EQ(SketchOf(original), kFlag);
}

TEST(BitmapRecord, ALoanIsReadOnlyAndEndsWithItsBitmap) {
  Bitmap bitmaps[] = {Drawn({"R"}), Drawn({"G"}), Drawn({"B"})};
  AnnBitmapRecord views[] = {LendBitmap(bitmaps[0]), LendBitmap(bitmaps[1]), LendBitmap(bitmaps[2])};
  // The record only borrows the pixels, so a change through it is refused even though the callback
  // would succeed.
  EXPECT_EQ(ChangeRecordBitmap(&views[0], [](Bitmap&) { return ANN_SUCCESS; }), ANN_ERR_INVALID_PARAMETER);
  // Three things that may happen to a lent bitmap: it gains a region, and the loan still reads; it
  // is emptied, and the loan reads as empty; the record is freed, and the lender keeps its pixels.
  DisplayBitmapRegionFromColor(bitmaps[0], 0);
  bitmaps[1] = {};
  KernelBitmapFree(views[2]);
  EXPECT_EQ(SketchOf(BitmapFromRecord(&views[0])), Sketch{"R"});
  EXPECT_TRUE(BitmapFromRecord(&views[1]).empty());
  EXPECT_EQ(SketchOf(bitmaps[2]), Sketch{"B"});
}

TEST(BitmapRecord, ChangingTheHostsBitmapSparesItsCopies) {
  AnnBitmapRecord record = GiveBitmap(Drawn(kFlag));
  const Bitmap copy = BitmapFromRecord(&record);
  // Unlike a loan, a given bitmap may be changed through its record. The quarter turn makes 3 x 2
  // into 2 x 3, and the record's own Width has to follow.
  ASSERT_EQ(ChangeRecordBitmap(&record, [](Bitmap& b) { return KernelBitmapRotate(b, 9000, 0); }),
            ANN_SUCCESS);
  EXPECT_EQ(record.Width, 2);
  // The copy must outlive the record that it was read from.
  KernelBitmapFree(record);
  EXPECT_EQ(SketchOf(copy), kFlag);
}

TEST(BitmapTransform, WorksOnTheUprightPictureInEveryFormat) {
  // Angles are in hundredths of a degree, clockwise, and may pass a full turn: -54000 is -540
  // degrees, a half turn. A shear of 45 degrees over two rows adds two columns; the rows start at
  // columns 1 and 2, or at 2 and 1 for the negative angle. At one bit, pure red, green and blue
  // all turn black.
  const std::pair<Status (*)(Bitmap&), Sketch> cases[] = {
      {KernelBitmapFlip, {"KWW", "RGB"}},
      {KernelBitmapReverse, {"BGR", "WWK"}},
      {[](Bitmap& b) { return KernelBitmapRotate(b, 9000, 0); }, {"KR", "WG", "WB"}},
      {[](Bitmap& b) { return KernelBitmapRotate(b, -54000, 0); }, {"WWK", "BGR"}},
      {[](Bitmap& b) {
         // Each target pixel takes the source pixel under its centre. The single row has its
         // centre at the start of source row 1, so the bottom row is the one that is kept, with
         // each pixel doubled.
         return KernelBitmapResize(b, {6, 1});
       },
       {"KKWWWW"}},
      {[](Bitmap& b) { return KernelBitmapShear(b, 4500, Ink('G')); }, {"GRGBG", "GGKWW"}},
      {[](Bitmap& b) { return KernelBitmapShear(b, -4500, Ink('G')); }, {"GGRGB", "GKWWG"}},
      {[](Bitmap& b) { return KernelBitmapChangeColorDepth(b, 1); }, {"KKK", "KWW"}},
      {[](Bitmap& b) { return KernelBitmapChangeColorDepth(b, 4); }, kFlag},
      {[](Bitmap& b) { return KernelBitmapChangeColorDepth(b, 32); }, kFlag},
      {[](Bitmap& b) {
         // The target is four pixels wide, so "BR" stretches to "BBRR" over columns -2 to 1. Only
         // "RR" falls inside, and the rows below the bitmap are cut off.
         return KernelBitmapPaste(b, Drawn({"BR"}), {-2, 1, 2, 9});
       },
       {"RGB", "RRW"}},
  };
  for (const int bits : {4, 8, 16, 24, 32}) {
    for (const uint32_t view : {ANN_VIEW_TOP_LEFT, ANN_VIEW_BOTTOM_LEFT, ANN_VIEW_LEFT_BOTTOM}) {
      for (const auto& [transform, expected] : cases) {
        // Tying the colour order to the view covers both orders without another loop.
        Bitmap bitmap = Drawn(kFlag, bits, view == ANN_VIEW_TOP_LEFT ? ANN_ORDER_BGR : ANN_ORDER_RGB, view);
        ASSERT_EQ(transform(bitmap), ANN_SUCCESS);
        EXPECT_EQ(SketchOf(bitmap), expected) << bits << " bits, view " << view;
      }
    }
  }
}

TEST(BitmapTransform, TheCornersThatATurnAddsAreFilledAndOutsideTheRegion) {
  Bitmap bitmap = Drawn({"R"}, 8);
  EXPECT_EQ(KernelBitmapResize(bitmap, {20, 20}), ANN_SUCCESS);
  DisplayBitmapRectRegion(bitmap);
  // The diagonal of a 20 pixel square is 28.3, hence the width of 28. Point (14, 2) lies just
  // below the top tip of the turned square, while (2, 2) lies in an added corner. The region's
  // mask is white inside and black outside.
  ASSERT_EQ(KernelBitmapRotate(bitmap, 4500, PALETTEINDEX(4)), ANN_SUCCESS);
  EXPECT_EQ(bitmap.Width(), 28);
  EXPECT_EQ(bitmap.PixelColor(2, 2), Ink('B'));
  EXPECT_EQ(bitmap.PixelColor(14, 2), Ink('R'));
  EXPECT_EQ(bitmap.RegionMask().PixelColor(2, 2), Ink('K'));
  EXPECT_EQ(bitmap.RegionMask().PixelColor(14, 2), Ink('W'));
}

TEST(BitmapTransform, AFailureChangesNothing) {
  Bitmap tall = Noise({1, 40000, 8});
  // The tangent of 89.99 degrees is about 5730, so 40000 rows would need some 229 million columns.
  // At 90 degrees no finite width exists, which makes it a parameter error instead.
  EXPECT_EQ(KernelBitmapShear(tall, 8999, 0), ANN_ERR_NO_MEMORY);
  EXPECT_EQ(KernelBitmapShear(tall, 9000, 0), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(KernelBitmapResize(tall, {0, 5}), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(tall.Width(), 1);

  Bitmap original = Drawn(kFlag, 8);
  DisplayBitmapRectRegion(original);
  Bitmap bitmap = original;
  // A run in which an allocation failed must leave the bitmap a copy of the original, region
  // included. The run without a failure is the one that flips it.
  SweepAllocations([&] { return Guarded([&] { return KernelBitmapFlip(bitmap); }); },
                   [&](int status, bool failed) {
                     EXPECT_EQ(status, failed ? ANN_ERR_NO_MEMORY : ANN_SUCCESS);
                     EXPECT_EQ(bitmap.IsCopyOf(original), failed);
                   });
}

// Compares the values that PixelReader gives, not colours. Callers pass an area that lies inside
// both bitmaps.
int DifferingPixels(const Bitmap& a, const Bitmap& b, const RECT& area) {
  int count = 0;
  ForEachPoint(area, [&](int x, int y) { count += PixelReader{a}.Get(x, y) != PixelReader{b}.Get(x, y); });
  return count;
}

TEST(Scrambler, HidesExactlyItsAreaAndRestoresItOnlyWithTheKey) {
  // kArea reaches past the 37 x 23 bitmap on three sides; kInside is what is left of it, 26 x 17
  // pixels.
  constexpr RECT kArea{11, -30, 900, 17}, kInside{11, 0, 37, 17}, kAll{0, 0, 37, 23};
  for (const int bits : kDepths) {
    SCOPED_TRACE(bits);
    const Bitmap original = Noise({37, 23, bits, ANN_ORDER_BGR, ANN_VIEW_BOTTOM_LEFT});
    Bitmap bitmap = original;
    // The second layer uses the same key. If scrambling were a plain XOR with a fixed stream, it
    // would undo the first.
    for (int layers = 0; layers < 2; ++layers) {
      ASSERT_EQ(KernelBitmapScrambleArea(bitmap, kArea, 5, ScrambleMode::Encrypt), ANN_SUCCESS);
      // At one bit per pixel about half of the 442 pixels stay the same by chance, so a third,
      // 147, leaves room. Equal counts for kInside and kAll then show that no pixel outside
      // changed.
      EXPECT_GT(DifferingPixels(bitmap, original, kInside), 26 * 17 / 3);
      EXPECT_EQ(DifferingPixels(bitmap, original, kAll), DifferingPixels(bitmap, original, kInside));
    }
    EXPECT_EQ(KernelBitmapScrambleArea(bitmap, kArea, 5, ScrambleMode::Decrypt), ANN_SUCCESS);
    Bitmap guessed = bitmap;
    // Peels the inner layer with the wrong key. The call still succeeds, since a wrong key is not
    // detected; only the pixels show it.
    EXPECT_EQ(KernelBitmapScrambleArea(guessed, kArea, 4, ScrambleMode::Decrypt), ANN_SUCCESS);
    EXPECT_GT(DifferingPixels(guessed, original, kInside), 26 * 17 / 3);
    EXPECT_EQ(KernelBitmapScrambleArea(bitmap, kArea, 5, ScrambleMode::Decrypt), ANN_SUCCESS);
    EXPECT_EQ(BytesIn(bitmap), BytesIn(original));
  }
}

TEST(Scrambler, DoesNotDependOnHowThePictureIsStored) {
  for (const int bits : {16, 24}) {
    Bitmap bitmap = Drawn(kFlag, bits, ANN_ORDER_RGB, ANN_VIEW_RIGHT_TOP);
    EXPECT_EQ(KernelBitmapScrambleArea(bitmap, {1, 0, 3, 2}, 9, ScrambleMode::Encrypt), ANN_SUCCESS);
    // The trip through a DIB stores the same picture in another layout. Unscrambling still works
    // afterwards, so the stream has to follow the upright picture and its colours rather than the
    // stored bytes.
    ASSERT_EQ(KernelBitmapFromDib(KernelBitmapToDib(bitmap), bitmap), ANN_SUCCESS);
    EXPECT_EQ(KernelBitmapScrambleArea(bitmap, {1, 0, 3, 2}, 9, ScrambleMode::Decrypt), ANN_SUCCESS);
    EXPECT_EQ(SketchOf(bitmap), kFlag);
  }
}

TEST(Scrambler, UsesTheStandardKeyStream) {
  // RFC 8439, section 2.3.2, which shows block 1.
  ChaCha20 stream{
      {0x03020100, 0x07060504, 0x0B0A0908, 0x0F0E0D0C, 0x13121110, 0x17161514, 0x1B1A1918, 0x1F1E1D1C},
      {0x09000000, 0x4A000000, 0}};
  // Two blocks of 16 words. The counter starts at 0, so words 16 to 31 are block 1.
  std::array<uint32_t, 32> words;
  for (uint32_t& word : words) word = stream.Next();
  EXPECT_EQ(words[16], 0xE4E7F110u);
  EXPECT_EQ(words[31], 0x4E3C50A2u);

  // Saved images rely on how the stream is keyed and chained.
  Bitmap bitmap = Drawn({"KK"}, 8);
  EXPECT_EQ(KernelBitmapScrambleArea(bitmap, {0, 0, 2, 1}, 77, ScrambleMode::Encrypt), ANN_SUCCESS);
  // The number 77 is the first key word, and the area's width and height, 2 and 1, begin the
  // nonce.
  ChaCha20 keyed{{77}, {2, 1}};
  // Black is index 0, so the first byte is the low byte of the stream itself. The second also
  // takes in the scrambled byte before it, which is why the two are drawn in order.
  const uint8_t first = keyed.Next();
  EXPECT_EQ(BytesIn(bitmap), (Bytes{first, uint8_t(first ^ keyed.Next()), 0, 0}));
}

TEST(Dib, RoundTripsEveryDepthAndRefusesEveryTruncation) {
  for (const int bits : kDepths) {
    Bitmap original = Noise({5, 3, bits});
    // A DIB stores whole pixels per metre: 200 per inch becomes 7874 and must round back to 200.
    original.SetResolution({300, 200});
    const Bytes dib = KernelBitmapToDib(original);
    Bitmap read;
    for (size_t size = 0; size < dib.size(); ++size) {
      ASSERT_EQ(KernelBitmapFromDib(Bytes(dib.begin(), dib.begin() + size), read), ANN_ERR_FILE_FORMAT);
    }
    ASSERT_EQ(KernelBitmapFromDib(dib, read), ANN_SUCCESS);
    EXPECT_EQ(BytesIn(read), BytesIn(original));
    EXPECT_EQ(read.PixelColor(4, 2), original.PixelColor(4, 2));
    EXPECT_EQ(read.Resolution().cy, 200);
  }
}

Sketch SketchOfDib(BITMAPINFOHEADER header, const Bytes& rest) {
  Bytes dib;
  Append(dib, BytesOf(header));
  Append(dib, rest);
  Bitmap bitmap;
  return Failed(KernelBitmapFromDib(dib, bitmap)) ? Sketch{"refused"} : SketchOf(bitmap);
}

TEST(Dib, ReadsTheLessCommonForms) {
  // A negative height means that the top row comes first. Each row is three bytes, blue first,
  // plus one of padding.
  EXPECT_EQ(SketchOfDib({40, 1, -2, 1, 24}, {0, 0, 255, 0, 255, 0, 0, 0}), (Sketch{"R", "B"}));
  // Three masks of four bytes, 0xF800, 0x07E0 and 0x001F, come before the two pixels.
  EXPECT_EQ(SketchOfDib({40, 2, 1, 1, 16, BI_BITFIELDS},
                        {0, 0xF8, 0, 0, 0xE0, 7, 0, 0, 0x1F, 0, 0, 0, 0, 0xF8, 0xE0, 7}),
            Sketch{"RG"});
  // Two palette entries, red and blue, then the runs: three of blue, end of line, two of red, one
  // of blue, end of bitmap. The first run is the bottom row.
  EXPECT_EQ(SketchOfDib({40, 3, 2, 1, 8, BI_RLE8, 10, 0, 0, 2},
                        {0, 0, 255, 0, 255, 0, 0, 0, 3, 1, 0, 0, 2, 0, 1, 1, 0, 1}),
            (Sketch{"RRB", "BBB"}));
  // Two bytes of run data claim 1.6 GB of pixels.
  EXPECT_EQ(SketchOfDib({40, 40000, 40000, 1, 8, BI_RLE8, 2, 0, 0, 1}, {0, 0, 0, 0, 0, 1}),
            Sketch{"refused"});
  // 0x40000000 palette entries of four bytes come to 2^32, which wraps to 0 in 32 bits.
  EXPECT_EQ(SketchOfDib({40, 1, 1, 1, 8, BI_RGB, 0, 0, 0, 0x40000000}, Bytes(8)), Sketch{"refused"});
}

TEST(BitmapDC, WritesBackWhatWasDrawnAndNothingElse) {
  constexpr RECT kBox{1, 2, 4, 3};
  for (const int bits : kDepths) {
    SCOPED_TRACE(bits);
    const Bitmap original = Noise({6, 9, bits, ANN_ORDER_RGB, ANN_VIEW_RIGHT_TOP});
    const COLORREF color = IsIndexed(bits) ? PALETTEINDEX(1) : Ink('R');
    Bitmap bitmap = original;
    const BitmapDC dc{bitmap};
    FillRect(dc.get(), &kBox, Brush{CreateSolidBrush(color)}.get());
    // GDI draws on a surface of the DC's own; the bitmap changes only at Commit.
    EXPECT_TRUE(bitmap.IsCopyOf(original));
    dc.Commit(bitmap);

    Bitmap expected = original;
    // Sets just the box in the stored format. Comparing all bytes then shows that pixels nobody
    // drew on kept their exact values through the trip to GDI and back.
    ForEachPoint(kBox, [&](int x, int y) { PixelWriter{expected}.Set(x, y, ColorEncoder{original}(color)); });
    EXPECT_EQ(BytesIn(bitmap), BytesIn(expected));
  }
  // GDI has no 16-bit gray, so no DC is made.
  EXPECT_FALSE(BitmapDC{Noise({2, 2, 16, ANN_ORDER_GRAY})});
}

TEST(BitmapDC, BlackOverBlackWipesWhatOnlyAlphaShowed) {
  Bitmap bitmap = Drawn({"KK"}, 32);
  // Makes the first pixel black but fully transparent. Filling with black leaves its colour bytes
  // as they were, so a Commit that looked for changed colours alone would miss it. Afterwards the
  // pixel must be opaque.
  bitmap.MutablePixels()[3] = 0;
  const BitmapDC dc{bitmap};
  constexpr RECT kAll{0, 0, 2, 1};
  FillRect(dc.get(), &kAll, Brush{CreateSolidBrush(0)}.get());
  dc.Commit(bitmap);
  EXPECT_EQ(BytesIn(bitmap), BytesIn(Drawn({"KK"}, 32)));
}

}  // namespace
}  // namespace zkann::test
