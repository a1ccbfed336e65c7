// Rich text drawn on the screen, printed, recorded in a metafile and burnt into a bitmap.
#include <string>
#include <vector>

#include "draw/drawing_fixture.h"

namespace zkann::test {
namespace {

constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr RECT kBox{20, 10, 220, 110};
constexpr RECT kInside{22, 12, 219, 109};  // Two pixels in, the right and bottom edges drawn.

// Mostly blue: antialiased edges mix it with the ground.
bool IsBlue(COLORREF color) { return GetBValue(color) > 150 && GetRValue(color) < 100; }

class RichTextDrawing : public DrawingTest {
 protected:
  RichTextDrawing() { K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT & ~ANN_OPTION_ROTATE_HANDLES); }

  // The border flag is in the mask even when `border` is false, so the absence of a border is set
  // and not left to a default.
  AnnHandle AddRichText(const std::wstring& rtf, const RECT& box = kBox, bool border = false) {
    const AnnHandle rich = AddBox(page, ANNOBJECT_RTF,
                                  {double(box.left), double(box.top), double(box.right), double(box.bottom)});
    EXPECT_EQ(K_AnnSetTextRTF(rich, ANN_RTF_FORMAT_RTF, rtf.c_str(), 0), ANN_SUCCESS);
    const AnnTextOptions options{
        sizeof options, ANN_TEXTOPTION_SHOW_BORDER | ANN_TEXTOPTION_RICH_TEXT, 0, border, 0, 0};
    EXPECT_EQ(K_AnnSetTextOptions(rich, &options, 0), ANN_SUCCESS);
    return rich;
  }

  // Every pixel that is not of the ground lies inside `area`, and some of them are blue, none white.
  static void ExpectBlueTextOnlyIn(const Canvas& on, const RECT& area, COLORREF ground) {
    // Counts first and checks at the end, so a faulty drawing gives one failure for each rule
    // instead of one for each pixel. White is counted because it would betray a background painted
    // behind the text.
    int blue = 0, outside = 0, white = 0;
    for (int y = 0; y < on.Bounds().bottom; ++y) {
      for (int x = 0; x < on.Bounds().right; ++x) {
        const COLORREF color = on.At(x, y);
        if (color == ground) continue;
        // Half open like a RECT: in kInside the last column that counts as inside is 218.
        const bool in = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
        outside += !in;
        blue += in && IsBlue(color);
        white += color == RGB(255, 255, 255);
      }
    }
    EXPECT_GT(blue, 500);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(white, 0);
  }

  int InkHeight(const Canvas& on) {
    const RECT ink = on.InkBounds();
    return ink.bottom - ink.top;
  }
};

// The sixty letters without a space are wider than the box, so the text must also break within a
// word. \cf1 takes the first colour after the empty default entry, blue, and \fs28 is 14 points,
// as RTF counts in halves.
const std::wstring kLongBlue =
    L"{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\cf1\\fs28 " + std::wstring(60, L'W') +
    L" and a long blue text that wraps inside the box and goes on and on, line after line, far beyond its "
    L"bottom edge, so that the box cuts it off. More words, more words, more words, more words, more words.}";

TEST_F(RichTextDrawing, DrawsBlueTextInsideTheBoxOnly) {
  AddRichText(kLongBlue);
  // Neither the white of a background nor the blue of the text can be mistaken for this ground.
  Canvas green{400, 300, kGreen};
  const RECT clip{0, 0, 400, 300};
  ASSERT_EQ(K_AnnDraw(green.dc(), &clip, page), ANN_SUCCESS);
  green.Save("rich_text_drawn.bmp");
  ExpectBlueTextOnlyIn(green, kInside, kGreen);
  // Ink in the last rows shows that the text is cut off by the box and does not merely stop early.
  EXPECT_GT(green.InkCount({22, 90, 219, 109}), 50) << "the text runs to the bottom";
}

TEST_F(RichTextDrawing, BoldTextAndItsColourAppearWhereTheyAre) {
  AddRichText(L"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\fs40 thin {\\b\\cf1 BOLD}}",
              {20, 10, 380, 110});
  Draw();
  canvas.Save("rich_text_bold.bmp");
  const RECT ink = canvas.InkBounds();
  int red = 0, redLeft = 0;
  for (int y = ink.top; y < ink.bottom; ++y) {
    for (int x = ink.left; x < ink.right; ++x) {
      const COLORREF color = canvas.At(x, y);
      // The comma puts both counts under the one condition. `redLeft` takes those red pixels that
      // lie left of the middle of all the ink.
      if (GetRValue(color) > 200 && GetGValue(color) < 80) ++red, redLeft += x < (ink.left + ink.right) / 2;
    }
  }
  EXPECT_GT(red, 200);
  // A quarter is allowed because the second word is the wider one and may begin before the middle.
  EXPECT_LT(redLeft, red / 4) << "the bold red word comes second";
}

TEST_F(RichTextDrawing, ScalesWithTheView) {
  AddRichText(L"{\\rtf1\\fs24 Hy}", {10, 10, 190, 140});
  Draw();
  const int normal = InkHeight(canvas);
  Zoom(2);
  Draw();
  const int doubled = InkHeight(canvas);
  EXPECT_GT(normal, 8);
  // Glyphs are fitted to whole pixels at each size, so the doubled height may be a few pixels off.
  EXPECT_NEAR(doubled, 2 * normal, 3);
}

TEST_F(RichTextDrawing, WithoutContentNothingIsDrawnNotEvenTheName) {
  const AnnHandle rich = AddBox(page, ANNOBJECT_RTF, {20, 10, 220, 110});
  Name(rich);
  Draw();
  EXPECT_EQ(canvas.InkCount(), 0);
}

TEST_F(RichTextDrawing, BorderIsDrawnAroundTheText) {
  AddRichText(kLongBlue, kBox, true);
  Draw();
  // One point on the left edge and one on the top edge of the box.
  EXPECT_EQ(canvas.At(20, 50), kInk);
  EXPECT_EQ(canvas.At(120, 10), kInk);
  EXPECT_FALSE(canvas.IsInked(23, 60)) << "the text keeps five pixels from the border";
}

TEST_F(RichTextDrawing, AppearsInAMetafileAndInPrint) {
  AddRichText(kLongBlue);
  const HDC screen = GetDC(nullptr);
  // The frame of an enhanced metafile is measured in hundredths of a millimetre. On a screen 500
  // mm and 2000 pixels wide, 400 pixels give 400 * 50000 / 2000 = 10000, or 100 mm. The recording
  // then has the size of the canvas it is played on.
  const RECT frame{0, 0, MulDiv(400, GetDeviceCaps(screen, HORZSIZE) * 100, GetDeviceCaps(screen, HORZRES)),
                   MulDiv(300, GetDeviceCaps(screen, VERTSIZE) * 100, GetDeviceCaps(screen, VERTRES))};
  ReleaseDC(nullptr, screen);
  // With no reference context GDI takes the display, the same device that was measured for the
  // frame.
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  const RECT whole{0, 0, 400, 300};
  ASSERT_EQ(K_AnnPrint(recorder, &whole, page), ANN_SUCCESS);
  const HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
  Canvas played{400, 300, kGreen};
  PlayEnhMetaFile(played.dc(), metafile, &whole);
  DeleteEnhMetaFile(metafile);
  played.Save("rich_text_metafile.bmp");
  SCOPED_TRACE("played");
  // A pixel of slack on each side, because playing the record scales it through the frame and may
  // round.
  ExpectBlueTextOnlyIn(played, {kInside.left - 1, kInside.top - 1, kInside.right + 1, kInside.bottom + 1},
                       kGreen);

  Canvas printed{800, 600, kGreen};
  const RECT twice{0, 0, 800, 600};
  ASSERT_EQ(K_AnnPrint(printed.dc(), &twice, page), ANN_SUCCESS);
  SCOPED_TRACE("printed twice as large");
  // The box doubles to 40, 20 to 440, 220. The area starts two pixels further in at the left and
  // top, and runs to its far edges.
  ExpectBlueTextOnlyIn(printed, {42, 22, 440, 220}, kGreen);
}

TEST_F(RichTextDrawing, IsBurntIntoABitmap) {
  AddRichText(kLongBlue);
  AnnBitmapRecord image{};
  ASSERT_EQ(K_BitmapCreate(&image, sizeof image, 400, 300, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  // Gives the bitmap a plain white ground, so that what is not white afterwards comes from the
  // burn.
  std::vector<char> white(size_t{image.BytesPerLine} * 300, '\xFF');
  K_BitmapPutRows(&image, 0, 300, white.data(), white.size());
  // FALSE burns all kinds of objects and not just redactions; with TRUE the text would be left
  // out.
  ASSERT_EQ(K_AnnRealize(&image, nullptr, page, FALSE), ANN_SUCCESS);
  Canvas shown{400, 300};
  const RECT whole = shown.Bounds();
  K_BitmapPaint(shown.dc(), &image, &whole, nullptr);
  K_BitmapFree(&image);
  shown.Save("rich_text_burnt.bmp");
  int blue = 0;
  for (int y = kInside.top; y < kInside.bottom; ++y)
    for (int x = kInside.left; x < kInside.right; ++x) blue += IsBlue(shown.At(x, y));
  EXPECT_GT(blue, 500);
  // The box ends at row 110, so the rows from 120 down must still be bare.
  EXPECT_EQ(shown.InkCount({0, 120, 400, 300}), 0);
}

}  // namespace
}  // namespace zkann::test
