// Texts, notes, stamps, pushpins and text pointers as they are drawn.
#include "draw/drawing_fixture.h"
#include "support/drawn_text.h"

namespace zkann::test {
namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGreenInk = RGB(0, 255, 0);

// Tests either read back the texts and fonts that drawing the page yields, through DrawnTexts and
// DrawnFonts, or draw to the canvas and look at pixels. The helpers give them a text object with
// known metrics and a picture whose orientation can be read from its colours.
class TextPainters : public DrawingTest {
 protected:
  // Of the default face at `size`, on the screen.
  static int TextWidth(std::wstring_view text, int size = 20) {
    // Measures with the font height negated, which makes GDI take it as the em height, the same
    // form in which the tests see lfHeight (-20 for size 20). The old font goes back into the
    // screen DC before DeleteObject, because a font must not be deleted while it is selected.
    const HDC screen = GetDC(nullptr);
    const HFONT font = CreateFontW(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    const HGDIOBJ old = SelectObject(screen, font);
    SIZE extent{};
    GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &extent);
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return extent.cx;
  }

  // The box runs from (10, 20) down to y 200, so `width` alone decides where lines wrap. The
  // border is turned off so that ink counts see glyphs and no frame; a test that wants a border
  // sets the option again.
  AnnHandle AddText(const std::wstring& text, double width, AnnObjectType type = ANNOBJECT_TEXT) {
    const AnnHandle object = AddBox(page, type, {10, 20, 10 + width, 200});
    K_AnnSetFontName(object, L"Arial", 0);
    K_AnnSetFontSize(object, 20, 0);
    K_AnnSetText(object, text.c_str(), 0);
    const AnnTextOptions plain{
        .Size = sizeof plain, .Flags = ANN_TEXTOPTION_SHOW_BORDER, .ShowBorder = FALSE};
    K_AnnSetTextOptions(object, &plain, 0);
    return object;
  }

  std::vector<std::wstring> Lines() {
    std::vector<std::wstring> lines;
    for (const DrawnText& drawn : DrawnTexts(page)) lines.push_back(drawn.Text);
    return lines;
  }

  // Red, green, blue and yellow quarters, clockwise from the top-left.
  static HENHMETAFILE FourColours() {
    // With no file name the metafile is recorded in memory, and with no bounds its frame comes
    // from what is drawn, here 100 by 100. The caller owns the returned handle and must free it
    // with DeleteEnhMetaFile.
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    const COLORREF colours[] = {kRedInk, kGreenInk, kYellow, kBlueInk};
    const RECT quarters[] = {{0, 0, 50, 50}, {50, 0, 100, 50}, {50, 50, 100, 100}, {0, 50, 50, 100}};
    for (int index = 0; index < 4; ++index) {
      const HBRUSH brush = CreateSolidBrush(colours[index]);
      FillRect(recorder, &quarters[index], brush);
      DeleteObject(brush);
    }
    return CloseEnhMetaFile(recorder);
  }
};

TEST_F(TextPainters, LinesBreakAtTheLastSpaceThatFitsAndAtCarriageReturns) {
  // One pixel more than "aaa b" lets the first b fit but not the second, so the break has to go
  // back to the space. That space ends up in neither line.
  const AnnHandle text = AddText(L"aaa bbb", TextWidth(L"aaa b") + 1);
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"aaa", L"bbb"}));

  // Gives the top of each line that is drawn. An empty paragraph yields no entry but still takes
  // up height, so it shows as a gap between rows.
  const auto rowsOf = [&](const wchar_t* value) {
    K_AnnSetText(text, value, 0);
    std::vector<LONG> rows;
    for (const DrawnText& drawn : DrawnTexts(page)) rows.push_back(drawn.At.y);
    return rows;
  };
  const std::vector<LONG> two = rowsOf(L"A\r\nB");
  ASSERT_EQ(two.size(), 2u);
  const LONG line = two[1] - two[0];
  EXPECT_GT(line, 15);
  // The blank paragraph between A and B is not drawn, so there are still two rows, but the second
  // lies two line heights down instead of one.
  EXPECT_EQ(rowsOf(L"A\r\n\r\nB"), (std::vector<LONG>{two[0], two[0] + 2 * line}));
  EXPECT_EQ(rowsOf(L"A\r\r\nB"), two) << "several returns and one feed end one paragraph";
  K_AnnSetText(text, L"A\nB", 0);
  EXPECT_EQ(Lines(), std::vector<std::wstring>{L"A\nB"}) << "a lone line feed is drawn";

  // There is no space to break at, so the word itself is cut. The first piece must be an unbroken
  // run from its start, whatever its length.
  K_AnnSetText(text, L"abcdefghijklmnop", 0);
  const std::vector<std::wstring> cut = Lines();
  ASSERT_GT(cut.size(), 1u);
  EXPECT_EQ(cut[0], std::wstring{L"abcdefghijklmnop"}.substr(0, cut[0].size()));
}

// A character outside the basic plane is two code units, which no line may part.
TEST_F(TextPainters, ALineBreakNeverPartsACharacter) {
  const std::wstring faces = L"\U0001F600\U0001F600\U0001F600";
  // Three pixels are too narrow for even one of these characters, yet each line must still take a
  // whole one. Cutting by code units would give six lines of half characters; three are expected.
  AddText(faces, 3);
  const std::vector<std::wstring> lines = Lines();
  EXPECT_EQ(lines, std::vector<std::wstring>(3, L"\U0001F600"));
}

// The text colour is the object's own only while the library keeps text options; else it is the pen's.
TEST_F(TextPainters, TextTakesItsOwnColourOnlyWithTextOptions) {
  // The two colours are set to differ, blue through the object's fore colour and red through its
  // text options, so the ink on the canvas tells which one was used.
  const AnnHandle text = AddText(L"Colour", 300);
  K_AnnSetForeColor(text, kBlueInk, 0);
  const AnnTextOptions red{.Size = sizeof red, .Flags = ANN_TEXTOPTION_COLOR, .TextColor = kRedInk};
  ASSERT_EQ(K_AnnSetTextOptions(text, &red, 0), ANN_SUCCESS);
  for (const auto& [options, ink] :
       {std::pair{kOptions, kRedInk}, {kOptions & ~ANN_OPTION_TEXT_OPTIONS, kBlueInk}}) {
    K_AnnSetOptions(nullptr, options);
    Draw();
    EXPECT_GT(Count(ink), 20) << options;
    // The other colour must be wholly absent, so a mix of both inks fails as well.
    EXPECT_EQ(Count(ink == kRedInk ? kBlueInk : kRedInk), 0) << options;
  }
}

TEST_F(TextPainters, TheFontFollowsTheZoomUnlessFixedAndTheTurnOfTheRectangle) {
  const AnnHandle text = AddText(L"Text", 200);
  Zoom(2);
  ASSERT_FALSE(DrawnFonts(page).empty());
  // Size 20 at zoom 2 gives 40 pixels, negative because it is an em height. With the fixed size
  // set, the same zoom leaves it at 20.
  EXPECT_EQ(DrawnFonts(page)[0].lfHeight, -40);
  K_AnnSetTextFixedSize(text, TRUE, 0);
  EXPECT_EQ(DrawnFonts(page)[0].lfHeight, -20);
  Zoom(1);
  ASSERT_EQ(K_AnnRotate(text, 30, nullptr, 0), ANN_SUCCESS);
  // lfEscapement counts tenths of a degree counter-clockwise, while the object turns clockwise, so
  // 30 degrees becomes -300.
  EXPECT_EQ(DrawnFonts(page)[0].lfEscapement, -300);
}

// A size from a damaged file must not take the memory of the host to draw.
TEST_F(TextPainters, AnAbsurdFontSizeIsDrawnNoTallerThanAnyPage) {
  const AnnHandle text = AddText(L"W", 200);
  // Unlimited, this would ask for 65535 * 4 = 262140 pixels at zoom 4; the height is expected to
  // stop at 8192.
  K_AnnSetFontSize(text, 65535, 0);
  Zoom(4);
  ASSERT_FALSE(DrawnFonts(page).empty());
  EXPECT_EQ(DrawnFonts(page)[0].lfHeight, -8192);
  // Has no expectation of its own: the point is that real drawing at the limit comes to an end.
  Draw();
}

TEST_F(TextPainters, AMirroredTextIsDrawnReadableFromTheOtherCorner) {
  const AnnHandle text = AddText(L"Text", 200);
  const POINT upright = DrawnTexts(page).at(0).At;
  ASSERT_EQ(K_AnnReverse(text, nullptr, 0), ANN_SUCCESS);
  ASSERT_FALSE(DrawnFonts(page).empty());
  EXPECT_EQ(DrawnFonts(page)[0].lfEscapement, 0);
  // Mirroring swaps the left and right edges of the rectangle. The text must still start at the
  // visible left edge, not at the corner that was left before; one pixel is allowed for rounding.
  EXPECT_NEAR(DrawnTexts(page).at(0).At.x, upright.x, 1);
}

TEST_F(TextPainters, ANoteHasAFrameAShadowAndItsTextInside) {
  // The outer 4 pixels at the right and bottom belong to the shadow. The frame's right edge is
  // therefore at 109 - 4 = 105, and the shadow columns are 106 to 109.
  const AnnHandle note = AddBox(page, ANNOBJECT_NOTE, {10, 10, 109, 59});
  Draw();
  EXPECT_EQ(canvas.At(105, 30), kInk);
  EXPECT_EQ(canvas.At(104, 30), kYellow);
  // The shadow starts 4 pixels below the top of the note, at y 14, so this point beside the frame
  // is still bare paper.
  EXPECT_EQ(canvas.At(107, 12), kPaper);
  // The shadow is a checkerboard: neighbouring rows are offset by one pixel, and half of its
  // pixels are ink.
  EXPECT_EQ(canvas.Row(14, 106, 110), "#.#.") << canvas.Row(15, 106, 110);
  EXPECT_EQ(canvas.Row(15, 106, 110), ".#.#");
  // Rows 14 to 59 are 46 rows of 4 pixels with 2 inked in each. The strip below the frame has 96
  // columns, 14 to 109, counted the same way.
  EXPECT_EQ(canvas.Count(kInk, {106, 14, 110, 60}), 2 * 46);
  EXPECT_EQ(canvas.Count(kInk, {14, 56, 110, 60}), 2 * 96);

  K_AnnSetText(note, L"Some words that take more than one line of a small note", 0);
  const std::vector<DrawnText> lines = DrawnTexts(page);
  ASSERT_GT(lines.size(), 1u);
  // Text starts 5 pixels in from the note's corner at (10, 10), and wrapped lines keep the same
  // left edge.
  for (const DrawnText& line : lines) EXPECT_EQ(line.At.x, 15);
  EXPECT_EQ(lines[0].At.y, 15);
}

TEST_F(TextPainters, ANoteWritesItsLinesInEachOfItsFourDirections) {
  // Both lines hold the same letters and so have the same width, which lets one centring offset
  // serve for both. The square box keeps that offset the same when the text runs up or down.
  const AnnHandle note = AddText(L"ab\rba", 200, ANNOBJECT_NOTE);
  const AnnRectD square{20, 20, 220, 220};
  K_AnnSetRect(note, &square);
  K_AnnSetTextAlign(note, ANN_TEXTALIGN_CENTER, 0);
  // Inside the shadow, five pixels in.
  const LONG low = 25;
  // The frame's far edge is at 220 - 4 = 216, so the inside ends at 217, and 5 less is 212.
  const LONG high = 212;
  const std::vector<DrawnText> upright = DrawnTexts(page);
  ASSERT_EQ(upright.size(), 2u);
  const LONG centring = upright[0].At.x - low;
  const LONG lineHeight = upright[1].At.y - upright[0].At.y;
  ASSERT_GT(centring, 0);
  ASSERT_GT(lineHeight, 0);

  // Each direction starts at another corner and stacks its lines another way: at 90 the text runs
  // upward and the lines go right, at 180 it runs leftward and they go up, at 270 it runs downward
  // and they go left.
  const struct {
    uint32_t Rotation;
    POINT First, Second;
  } kCases[] = {
      {ANN_TEXTROTATE_0, {low + centring, low}, {low + centring, low + lineHeight}},
      {ANN_TEXTROTATE_90, {low, high - centring}, {low + lineHeight, high - centring}},
      {ANN_TEXTROTATE_180, {high - centring, high}, {high - centring, high - lineHeight}},
      {ANN_TEXTROTATE_270, {high, low + centring}, {high - lineHeight, low + centring}},
  };
  for (const auto& [rotation, first, second] : kCases) {
    ASSERT_EQ(K_AnnSetTextRotate(note, rotation, 0), ANN_SUCCESS);
    const std::vector<DrawnText> lines = DrawnTexts(page);
    ASSERT_EQ(lines.size(), 2u) << rotation;
    EXPECT_EQ(lines[0].Text, L"ab");
    EXPECT_EQ(lines[0].At, first) << rotation;
    EXPECT_EQ(lines[1].At, second) << rotation;
    // The rotation constants are plain degrees, counter-clockwise as GDI has them, so ten times
    // the value is the escapement. This is the opposite sense to K_AnnRotate.
    EXPECT_EQ(DrawnFonts(page).at(0).lfEscapement, static_cast<LONG>(rotation * 10)) << rotation;
  }
  EXPECT_EQ(K_AnnSetTextRotate(note, 45, 0), ANN_ERR_NOT_SUPPORTED);
  // A refused angle leaves the last accepted one in place, here the 270 from the end of the loop.
  EXPECT_EQ(Get(K_AnnGetTextRotate, note), ANN_TEXTROTATE_270);
}

TEST_F(TextPainters, AStampPictureTurnsAndMirrorsWithItsRectangle) {
  const HENHMETAFILE picture = FourColours();
  // Puts the picture on a new stamp, applies one change and finds the red quarter by probing the
  // centres of the four quarters. Each call starts from an unturned stamp, so changes do not add
  // up. If no probe is red it returns (0, 0), which matches no expected point.
  const auto topLeftGoesTo = [&](int (*change)(AnnHandle)) {
    const Owned stamp{AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200})};
    EXPECT_EQ(K_AnnSetMetafile(stamp, picture, ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
    EXPECT_EQ(change(stamp), ANN_SUCCESS);
    Draw();
    for (const POINT quarter : {POINT{125, 125}, POINT{175, 125}, POINT{175, 175}, POINT{125, 175}}) {
      if (canvas.At(quarter.x, quarter.y) == kRedInk) return quarter;
    }
    return POINT{};
  };
  EXPECT_EQ(topLeftGoesTo([](AnnHandle) { return ANN_SUCCESS; }), (POINT{125, 125}));
  EXPECT_EQ(topLeftGoesTo([](AnnHandle s) { return K_AnnRotate(s, 90, nullptr, 0); }), (POINT{175, 125}));
  // Flip swaps top and bottom, so red goes to the lower left; Reverse swaps left and right, so it
  // goes to the upper right.
  EXPECT_EQ(topLeftGoesTo([](AnnHandle s) { return K_AnnFlip(s, nullptr, 0); }), (POINT{125, 175}));
  EXPECT_EQ(topLeftGoesTo([](AnnHandle s) { return K_AnnReverse(s, nullptr, 0); }), (POINT{175, 125}));
  // Without a world transform to turn it, the picture goes through a bitmap.
  EXPECT_EQ(topLeftGoesTo([](AnnHandle s) {
              K_AnnSetROP2(s, ANN_ROP2_MASK, 0);
              return K_AnnRotate(s, 90, nullptr, 0);
            }),
            (POINT{175, 125}));
  DeleteEnhMetaFile(picture);
}

TEST_F(TextPainters, ATurnedStampLeavesTheLentPictureAloneAndAHugeOneFailsCleanly) {
  const AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200});
  const HENHMETAFILE picture = FourColours();
  ASSERT_EQ(K_AnnSetMetafile(stamp, picture, ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
  // From here on the stamp has to draw without the test's own handle. The lent handle belongs to
  // the stamp and is not freed here.
  DeleteEnhMetaFile(picture);
  HANDLE lent = nullptr;
  ASSERT_EQ(K_AnnGetMetafile(stamp, &lent), ANN_SUCCESS);
  // With no buffer this call returns the size of the metafile's data. The same size after drawing
  // shows that the handle is still valid and that nothing was added to the picture.
  const UINT size = GetEnhMetaFileBits(static_cast<HENHMETAFILE>(lent), 0, nullptr);
  K_AnnSetROP2(stamp, ANN_ROP2_MASK, 0);
  K_AnnRotate(stamp, 30, nullptr, 0);
  Draw();
  // At 100 by 100 the red quarter covers about 2500 pixels, so the limit leaves ample room for the
  // jagged edges of a turned picture.
  EXPECT_GT(canvas.Count(kRedInk, canvas.Bounds()), 1000);
  EXPECT_EQ(GetEnhMetaFileBits(static_cast<HENHMETAFILE>(lent), 0, nullptr), size);

  // The stamp's side becomes 100 * 1e5, ten million pixels. Whether or not the picture appears,
  // the DC must come back with the pen and brush it had before.
  Zoom(1e5);
  const HDC dc = canvas.dc();
  const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
  Draw();
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
}

TEST_F(TextPainters, AStampKeepsACopyOfTheHostsMetafile) {
  const AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP, {100, 100, 200, 200});
  const HENHMETAFILE picture = FourColours();
  ASSERT_EQ(K_AnnSetMetafile(stamp, picture, 0x7FFF, 0), ANN_SUCCESS);
  // The host's handle is gone before the first draw, so drawing cannot depend on it.
  DeleteEnhMetaFile(picture);
  Draw();
  // The quarters cover the whole metafile, so no paper may show through inside the stamp.
  EXPECT_EQ(canvas.Count(kPaper, {101, 101, 199, 199}), 0);
  EXPECT_EQ(canvas.At(125, 125), kRedInk);
}

TEST_F(TextPainters, ATransparentBitmapStampShowsTheGroundUnderItsWhite) {
  AnnBitmapRecord bitmap{};
  ASSERT_EQ(K_BitmapCreate(&bitmap, sizeof bitmap, 20, 10, 24, ANN_ORDER_BGR, ANN_VIEW_TOP_LEFT, nullptr),
            ANN_SUCCESS);
  std::string rows(size_t{bitmap.BytesPerLine} * 10, '\0');
  // Thirty bytes are 10 pixels of 3 bytes, so the left half of each 20-pixel row turns white and
  // the right half stays black. Rows are stepped by BytesPerLine, since it may include padding.
  for (int y = 0; y < 10; ++y) std::fill_n(rows.begin() + y * bitmap.BytesPerLine, 30, '\xFF');
  K_BitmapPutRows(&bitmap, 0, 10, rows.data(), rows.size());
  const AnnHandle stamp = AddBox(page, ANNOBJECT_STAMP, {100, 100, 300, 200});
  ASSERT_EQ(K_AnnSetBitmap(stamp, &bitmap, 0), ANN_SUCCESS);
  K_BitmapFree(&bitmap);

  // On a blue ground, white that was painted can be told from white that was left out. The stamp
  // is 200 wide, so x 150 falls in its white half and x 250 in its black half.
  const Canvas blue{400, 300, kBlueInk};
  K_AnnDraw(blue.dc(), nullptr, page);
  EXPECT_EQ(blue.At(150, 150), kPaper);
  EXPECT_EQ(blue.At(250, 150), kInk);
  K_AnnSetTransparent(stamp, TRUE, 0);
  const Canvas fresh{400, 300, kBlueInk};
  K_AnnDraw(fresh.dc(), nullptr, page);
  EXPECT_EQ(fresh.At(150, 150), kBlueInk);
  EXPECT_EQ(fresh.At(250, 150), kInk);

  ASSERT_EQ(K_AnnRotate(stamp, 90, nullptr, 0), ANN_SUCCESS);
  const Canvas turned{400, 300, kBlueInk};
  K_AnnDraw(turned.dc(), nullptr, page);
  // Turned about its centre (200, 150), the stamp covers x 150 to 250 and y 50 to 250, and its
  // left half comes to lie at the top.
  EXPECT_EQ(turned.At(200, 100), kBlueInk) << "the white half is now on top";
  EXPECT_EQ(turned.At(200, 200), kInk);
}

TEST_F(TextPainters, ATextStampCentresItsLinesAsOneBlock) {
  const AnnHandle stamp = AddText(L"One\r\nTwo", 300, ANNOBJECT_STAMP);
  const std::vector<DrawnText> lines = DrawnTexts(page);
  ASSERT_EQ(lines.size(), 2u);
  const int height = lines[1].At.y - lines[0].At.y;
  // The space above the first line must equal the space below the last one. The box spans y 20 to
  // 200, and the bottom of the last line is its top plus one line height.
  EXPECT_NEAR(lines[0].At.y - 20, 200 - (lines[1].At.y + height), 1);
  EXPECT_NEAR(lines[0].At.x - 10, (300 - TextWidth(L"One")) / 2, 1);
  ASSERT_EQ(K_AnnRotate(stamp, 90, nullptr, 0), ANN_SUCCESS);
  EXPECT_EQ(DrawnFonts(page).at(0).lfEscapement, -900);
}

// The picture's border setting widens only a picture's clip.
TEST_F(TextPainters, ATextStampsOverflowIsCutAtItsRectangle) {
  const AnnHandle stamp = AddText(L"WWWWWWWWWWWW", 40, ANNOBJECT_STAMP);
  K_AnnSetShowStampBorder(stamp, TRUE, 0);
  K_AnnSetLineWidth(stamp, 7, 0);
  Draw();
  // The box's right edge is at 50 and is itself drawn, so the inside ends at 51. The lower limit
  // makes sure that a blank canvas does not pass.
  EXPECT_GT(canvas.InkCount({10, 20, 51, 201}), 100);
  EXPECT_EQ(canvas.InkCount({0, 0, 10, 300}) + canvas.InkCount({51, 0, 400, 300}), 0);
}

// Lines that run past the object's box, or past the area that the host asks for, are cut at both: plain, in
// an underlined or struck-out font, in italic glyphs that lean out of their cells, and inside a border.
TEST_F(TextPainters, TextsNotesAndStampsStopAtTheirBoxAndAtTheAreaDrawn) {
  struct Case {
    AnnObjectType Type;
    // The font setters used here share one signature, so a single pointer type holds them; null
    // leaves the font plain.
    decltype(&K_AnnSetFontItalic) SetLook;
    bool Border;
  };
  const Case cases[] = {
      {ANNOBJECT_TEXT, nullptr, false},
      {ANNOBJECT_TEXT, K_AnnSetFontItalic, true},
      {ANNOBJECT_TEXT, K_AnnSetFontUnderline, false},
      {ANNOBJECT_NOTE, nullptr, false},
      {ANNOBJECT_NOTE, K_AnnSetFontStrikeThrough, false},
      {ANNOBJECT_STAMP, nullptr, true},
      {ANNOBJECT_STAMP, K_AnnSetFontUnderline, false},
  };
  constexpr RECT kBox{10, 20, 110, 50};
  // The first area ends at x 80, inside the box, so the area does the cutting on the right. The
  // second reaches past the box, which leaves the box as the limit.
  for (const RECT area : {RECT{0, 0, 80, 600}, RECT{0, 0, 800, 600}}) {
    // A box holds its far edges.
    const RECT inside{kBox.left, kBox.top, std::min(area.right, kBox.right + 1), kBox.bottom + 1};
    for (const Case& each : cases) {
      SCOPED_TRACE(testing::Message()
                   << "type " << each.Type << ", border " << each.Border << ", area to " << area.right);
      // A new page for each case keeps the ink of earlier objects out of the counts.
      page = CreatePage();
      const AnnHandle object =
          AddText(L"WWWWWWWW WWWWWWWW\r\nWWWWWWWW WWWWWWWW\r\nWWWWWWWW WWWWWWWW", 100, each.Type);
      const AnnRectD box{kBox.left, kBox.top, kBox.right, kBox.bottom};
      ASSERT_EQ(K_AnnSetRect(object, &box), ANN_SUCCESS);
      if (each.SetLook) {
        ASSERT_EQ(each.SetLook(object, TRUE, 0), ANN_SUCCESS);
      }
      // AddText turned the border off, so the setting of the case is applied after it.
      const AnnTextOptions border{
          .Size = sizeof border, .Flags = ANN_TEXTOPTION_SHOW_BORDER, .ShowBorder = each.Border};
      K_AnnSetTextOptions(object, &border, 0);
      Draw(area);
      EXPECT_GT(canvas.InkCount(inside), 100);
      EXPECT_EQ(canvas.InkCount() - canvas.InkCount(inside), 0);
    }
  }
}

TEST_F(TextPainters, ATextPointerJoinsItsTipToTheNearestCorner) {
  // Two opposite corners and the tip go in; five points come back, the four corners in order round
  // the box and then the tip.
  const AnnHandle pointer = AddPoints(page, ANNOBJECT_TEXTPOINTER, {{100, 100}, {200, 150}, {150, 20}});
  Points points(5);
  ASSERT_EQ(K_AnnGetPoints(pointer, points.data()), ANN_SUCCESS);
  EXPECT_EQ(points, (Points{{100, 100}, {100, 150}, {200, 150}, {200, 100}, {150, 20}}));
  Draw();
  // The tip at (150, 20) is 50 across and 80 up from both top corners. The two points probed are
  // the midpoints of the lines to either corner, so exactly one may be inked.
  EXPECT_EQ(canvas.At(125, 60), kInk) << "a tie goes to the top-left corner";
  EXPECT_EQ(canvas.At(175, 60), kPaper);

  K_AnnSetFontName(pointer, L"Arial", 0);
  K_AnnSetLineWidth(pointer, 4, 0);
  K_AnnSetText(pointer, L"Tip", 0);
  const std::vector<DrawnText> lines = DrawnTexts(page);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].At, (POINT{107, 107}));
}

TEST_F(TextPainters, AnOpenPushpinShowsItsBoxAndItsTextBesideThePicture) {
  const AnnHandle pin = AddBox(page, ANNOBJECT_PUSHPIN, {100, 100, 300, 200});
  K_AnnSetFontName(pin, L"Arial", 0);
  K_AnnSetText(pin, L"Pinned", 0);
  const std::vector<DrawnText> open = DrawnTexts(page);
  ASSERT_EQ(open.size(), 1u);
  // The picture takes up the left of the box, so the text starts further right than the plain
  // 5-pixel inset, while its top keeps that inset.
  EXPECT_GT(open[0].At.x, 106) << "beside the picture";
  EXPECT_EQ(open[0].At.y, 105);
  Draw();
  // As with a note, the right edge of the frame lies 4 pixels inside the rectangle, at 300 - 4 =
  // 296.
  EXPECT_EQ(canvas.At(296, 150), kInk) << "the box";

  // Run mode closes the pin: its text and box are no longer drawn, and the picture remains.
  K_AnnSetUserMode(page, ANN_USER_RUN);
  EXPECT_TRUE(DrawnTexts(page).empty());
  Draw();
  EXPECT_EQ(canvas.At(296, 150), kPaper);
  EXPECT_GT(canvas.InkCount({105, 105, 160, 160}), 0) << "the closed picture";

  // Opened in run mode, the text fills the room beside the picture first, then the whole width below it.
  ASSERT_EQ(K_AnnSetActiveState(pin, ANN_ACTIVE), ANN_SUCCESS);
  K_AnnSetText(pin, L"one two three four five six seven eight nine ten eleven twelve thirteen", 0);
  const std::vector<DrawnText> opened = DrawnTexts(page);
  ASSERT_GT(opened.size(), 2u);
  EXPECT_GT(opened.front().At.x, 106);
  EXPECT_EQ(opened.front().At.y, 105);
  EXPECT_EQ(opened.back().At.x, 105) << "below the picture";
  // The last line has to lie more than 24 pixels below the first, which rules out a line that
  // merely moved left while still beside the picture.
  EXPECT_GT(opened.back().At.y, 105 + 24);
  Draw();
  EXPECT_EQ(canvas.At(296, 150), kInk) << "the box";
}

}  // namespace
}  // namespace zkann::test
