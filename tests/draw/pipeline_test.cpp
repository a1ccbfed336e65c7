// What drawing and printing take in, where they put it, and what they leave behind.
#include <array>
#include <tuple>
#include <vector>

#include "draw/drawing_fixture.h"
#include "support/failure_sweep.h"

namespace zkann::test {
namespace {

// Draws and prints pages through K_AnnDraw and K_AnnPrint and reads the result back from the
// canvas, or from a recorded metafile where the number of GDI calls matters. Several tests draw a
// page in one call, keep its pixels and then have DrawnOneByOne draw the same objects in separate
// calls; the two must match. That order matters, because DrawnOneByOne clears the canvas and
// leaves all but the last object hidden. Others compare the state of the device context before and
// after a call, or look at single pixels for order, clipping, scale, names and handles.
class Pipeline : public DrawingTest {
 protected:
  // All named; some locked and the others selected.
  void AddOneOfEachType() {
    for (uint32_t type = ANNOBJECT_POINTER; type < ANNOBJECT_COUNT; ++type) {
      if (type == ANNOBJECT_AUTOMATION) continue;
      AnnHandle object = nullptr;
      ASSERT_EQ(K_AnnCreateItem(page, type, TRUE, &object), ANN_SUCCESS);
      // Six columns of cells, 64 by 56 pixels: type 8, for instance, starts at x = 10 + 2 * 64 =
      // 138 and y = 20 + 56 = 76.
      const double x = 10 + type % 6 * 64;
      const double y = 20 + type / 6 * 56;
      const AnnRectD rect{x, y, x + 50, y + 36};
      const Points points{{x, y}, {x + 50, y + 36}, {x + 25, y + 18}, {x + 10, y + 36}, {x + 40, y}};
      // Types differ in how many points they take, so this offers five and then fewer until a
      // count is accepted. A type that takes exactly two refuses three times first; one that takes
      // none ends the loop at zero and is placed by its rectangle.
      for (uint32_t count = 5; count > 0 && K_AnnSetPoints(object, points.data(), count) != ANN_SUCCESS;)
        --count;
      K_AnnSetRect(object, &rect);
      K_AnnSetFillMode(object, ANN_FILLMODE_ALPHA, 60, 0);
      K_AnnSetLineStyle(object, ANN_LINESTYLE_DASH, 0);
      Name(object);
      K_AnnSetSelected(object, TRUE, 0);
      if (type % 2) K_AnnLock(object, L"key", 0);
    }
  }

  // The objects drawn onto one canvas one at a time, each in a call of its own.
  std::vector<COLORREF> DrawnOneByOne(const std::vector<AnnHandle>& objects) {
    // The canvas is cleared once and not between the objects, so later ones paint over earlier
    // ones as they do in a single call. For this the list has to run from back to front, which is
    // the order in which the tests create their objects.
    canvas.Clear();
    for (const AnnHandle shown : objects) {
      for (const AnnHandle object : objects) K_AnnSetVisible(object, object == shown, 0, nullptr);
      const RECT clip{0, 0, 800, 600};
      EXPECT_EQ(K_AnnDraw(canvas.dc(), &clip, page), ANN_SUCCESS);
    }
    return canvas.Pixels();
  }

  bool HasHandleAt(int x, int y) const {
    // Recognises a selection handle by its hollow shape: the row three pixels above the centre is
    // inked over three columns while the centre is blank. A solid blot or a line through the point
    // does not pass.
    return canvas.Row(y - 3, x - 1, x + 2) == "###" && !canvas.IsInked(x, y);
  }

  // The number of records that a drawing adds to a metafile.
  DWORD GdiCalls(const RECT& clip) {
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    K_AnnDraw(recorder, &clip, page);
    const HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(metafile, sizeof header, &header);
    DeleteEnhMetaFile(metafile);
    // The count includes the header and the closing record of the metafile, so it means something
    // only when compared with another recording.
    return header.nRecords;
  }
};

auto StateOf(HDC dc) {
  RECT clip;
  GetClipBox(dc, &clip);
  POINT origin;
  GetBrushOrgEx(dc, &origin);
  POINT position;
  GetCurrentPositionEx(dc, &position);
  // SaveDC returns the number of the level it has just made, and restoring to that number removes
  // it again, so the probe leaves the stack as it was. A drawing that saved once without restoring
  // would make this number one higher.
  const int depth = SaveDC(dc);
  RestoreDC(dc, depth);
  // Objects are compared by handle: a pen or font that stays selected after the call shows up even
  // if it looks like the one before.
  return std::tuple{GetCurrentObject(dc, OBJ_PEN),
                    GetCurrentObject(dc, OBJ_BRUSH),
                    GetCurrentObject(dc, OBJ_FONT),
                    GetROP2(dc),
                    GetBkMode(dc),
                    GetBkColor(dc),
                    GetTextColor(dc),
                    GetTextAlign(dc),
                    GetPolyFillMode(dc),
                    GetGraphicsMode(dc),
                    clip,
                    origin,
                    position,
                    depth};
}

TEST_F(Pipeline, LeavesTheContextAsItWasEvenWhenMemoryRunsOut) {
  AddOneOfEachType();
  const HDC dc = canvas.dc();
  // The values set here differ from those of a new context, so a call that went back to the
  // defaults, instead of to what it found, would not pass.
  SelectObject(dc, GetStockObject(GRAY_BRUSH));
  SetROP2(dc, R2_NOT);
  SetTextAlign(dc, TA_RIGHT);
  MoveToEx(dc, 3, 4, nullptr);
  IntersectClipRect(dc, 5, 5, 390, 290);
  const auto before = StateOf(dc);

  Print({0, 0, 400, 300});
  Draw();
  // All ink has to lie within the host's clip region, which drawing may narrow but not widen.
  EXPECT_EQ(canvas.InkCount({5, 5, 390, 290}), canvas.InkCount());
  SweepAllocations([&] { return K_AnnDraw(dc, nullptr, page); },
                   [&](int status, bool failed) {
                     // Running out of memory may be reported only when an allocation was made to
                     // fail. Success is accepted even then, since a drawing may manage without
                     // what it asked for.
                     EXPECT_TRUE(status == ANN_SUCCESS || (failed && status == ANN_ERR_NO_MEMORY)) << status;
                     // The state was taken before the first Print and Draw, so anything these two
                     // left behind would show here as well.
                     EXPECT_EQ(StateOf(dc), before);
                   });
}

// What one call makes once and shares (pens, brushes, fonts, the colour of alpha fills) must look as if each
// object had made its own. Each type comes twice, in the same colour: the second time its width, font, fill
// and fill colour differ, so that a second object handed the first one's pen, brush or blend shows it.
TEST_F(Pipeline, ObjectsDrawnInOneCallLookAsIfEachWereDrawnAlone) {
  static constexpr std::array kFills{ANN_FILLMODE_ALPHA, ANN_FILLMODE_OPAQUE, ANN_FILLMODE_TRANSLUCENT};
  static constexpr std::array kFaces{L"Arial", L"Courier New"};
  std::vector<AnnHandle> objects;
  for (int round = 0; round < 2; ++round) {
    for (uint32_t type = ANNOBJECT_POINTER; type < ANNOBJECT_COUNT; ++type) {
      if (type == ANNOBJECT_AUTOMATION) continue;
      const size_t index = objects.size();
      AnnHandle object = nullptr;
      ASSERT_EQ(K_AnnCreateItem(page, static_cast<AnnObjectType>(type), TRUE, &object), ANN_SUCCESS);
      // All on the page of 400 by 300.
      const double x = 4 + index % 8 * 49;
      const double y = 12 + index / 8 * 41;
      const AnnRectD rect{x, y, x + 40, y + 28};
      const Points points{{x, y + 20}, {x + 40, y + 20}, {x + 20, y + 4}, {x + 6, y + 28}, {x + 32, y}};
      for (uint32_t count = 5; count > 0 && K_AnnSetPoints(object, points.data(), count) != ANN_SUCCESS;)
        --count;
      K_AnnSetRect(object, &rect);
      K_AnnSetText(object, L"Two words", 0);
      K_AnnSetShowFlags(object, ANN_SHOW_LENGTH | ANN_SHOW_GAUGE, 0);
      K_AnnSetFontName(object, kFaces[round], 0);
      K_AnnSetFontSize(object, 10 + 3 * round, 0);
      // Not every type takes every property.
      K_AnnSetForeColor(object, RGB(type * 37 % 256, 0, 255 - type * 37 % 256), 0);
      K_AnnSetBackColor(object, RGB(0, 60 + 140 * round, 128), 0);
      K_AnnSetFillMode(object, kFills[type % kFills.size()], 100, 0);
      K_AnnSetFillPattern(object, (type + round) % 4 == 0 ? ANN_FILLPATTERN_CROSS : ANN_FILLPATTERN_NONE, 0);
      K_AnnSetLineStyle(object, type % 2 ? ANN_LINESTYLE_DASH : ANN_LINESTYLE_SOLID, 0);
      // The first round draws with a width of 1 and the second with 3, so a pen looked up without
      // its width gives other pixels.
      K_AnnSetLineWidth(object, 1 + 2 * round, 0);
      if (type % 3 == 0) Name(object);
      objects.push_back(object);
    }
  }
  Draw();
  // Has to be kept before DrawnOneByOne, which clears the canvas and changes what is visible.
  const std::vector<COLORREF> together = canvas.Pixels();

  EXPECT_EQ(DrawnOneByOne(objects), together);
  // Rules out that the two drawings match only because both are blank.
  EXPECT_GT(canvas.InkCount(), 0);
}

// One call measures a text once for each room that it is given: boxes of the same text in the same font but
// of other widths must break it each by its own width, as they do drawn alone.
TEST_F(Pipeline, TextsOfOneFontBreakByTheWidthOfTheirOwnBox) {
  std::vector<AnnHandle> objects;
  // The width of 160 comes back after 45, so a layout kept under the text and font alone would
  // show in the second or the third box. Notes and stamps repeat this with two widths of their
  // own. The seven boxes end at 10 + 6 * 41 + 38 = 294, still on the page.
  const std::pair<AnnObjectType, double> kBoxes[] = {
      {ANNOBJECT_TEXT, 160}, {ANNOBJECT_TEXT, 45},   {ANNOBJECT_TEXT, 160}, {ANNOBJECT_NOTE, 170},
      {ANNOBJECT_NOTE, 60},  {ANNOBJECT_STAMP, 160}, {ANNOBJECT_STAMP, 50}};
  double y = 10;
  for (const auto& [type, width] : kBoxes) {
    const AnnHandle object = AddBox(page, type, {10, y, 10 + width, y + 38});
    ASSERT_EQ(K_AnnSetText(object, L"Two words", 0), ANN_SUCCESS);
    objects.push_back(object);
    y += 41;
  }
  Draw();
  const std::vector<COLORREF> together = canvas.Pixels();
  EXPECT_EQ(DrawnOneByOne(objects), together);
  EXPECT_GT(canvas.InkCount(), 0);
}

// More colours than one call keeps pens and brushes for: each object still draws in its own.
TEST_F(Pipeline, APageOfManyColoursDrawsEachObjectInItsOwn) {
  constexpr int kColumns = 25;
  constexpr int kBoxes = 600;
  K_AnnSetOptions(nullptr, kOptions);
  const Owned sheet = CreateContainer({0, 0, 800, 600});
  // Red and green together tell the 600 boxes apart, as i % 200 and i / 200 identify i. The salt
  // of 30 gives fills a green of 30, 90 or 150 against 0, 60 or 120 for outlines, so no outline
  // shares a colour with a fill. Box 201 has an outline of (1, 60, 127) and a fill of (1, 90,
  // 157).
  const auto color = [](int i, int salt) {
    return RGB(i % 200, (i / 200) * 60 + salt, (i * 7 + salt) % 256);
  };
  for (int i = 0; i < kBoxes; ++i) {
    const double x = 4 + i % kColumns * 32.0, y = 4 + i / kColumns * 24.0;
    const AnnHandle box = AddBox(sheet, ANNOBJECT_RECT, {x, y, x + 26, y + 18});
    K_AnnSetForeColor(box, color(i, 0), 0);
    Fill(box, color(i, 30));
    if (i % 3 == 0) Stroke(box, ANN_LINESTYLE_DASH);
  }
  Canvas shown{800, 600};
  // The second drawing of the same sheet must come out the same, whatever the first one made and
  // gave up on the way.
  for (int drawing = 0; drawing < 2; ++drawing) {
    shown.Clear();
    ASSERT_EQ(K_AnnDraw(shown.dc(), nullptr, sheet), ANN_SUCCESS);
    for (int i = 0; i < kBoxes; ++i) {
      const int x = 4 + i % kColumns * 32, y = 4 + i / kColumns * 24;
      // The top left corner lies on the outline and must be inked even in the dashed boxes; the
      // point 13 right and 9 down is the middle of the fill.
      ASSERT_EQ(shown.At(x, y), color(i, 0)) << i;
      ASSERT_EQ(shown.At(x + 13, y + 9), color(i, 30)) << i;
    }
  }
}

// A stamp of text writes in a face of its own, and a picture may write in whatever font the context has
// selected, which must then be the host's: neither may leave its font to the text after it, nor take the
// font of the text before it. A ruler without a label selects no font at all.
TEST_F(Pipeline, TextsAndStampsBetweenThemEachWriteInTheirOwnFont) {
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  // White corners give the picture its frame; the text alone inks it.
  SelectObject(recorder, GetStockObject(WHITE_PEN));
  MoveToEx(recorder, 0, 0, nullptr);
  LineTo(recorder, 60, 20);
  SetBkMode(recorder, TRANSPARENT);
  // No font is selected into the recorder, so the metafile names none, and the text appears in
  // whatever font the context has when the picture is played.
  TextOutW(recorder, 0, 0, L"Played", 6);
  const HENHMETAFILE picture = CloseEnhMetaFile(recorder);
  std::vector<AnnHandle> objects;
  const auto add = [&](AnnObjectType type, const wchar_t* text) {
    // Cells follow the order of creation, three to a row. The stamp with the picture is the
    // fourth, so its cell is (10, 100) to (130, 180), the area looked at after the drawing.
    const double x = 10 + objects.size() % 3 * 130;
    const double y = 10 + objects.size() / 3 * 90;
    AnnHandle object = nullptr;
    EXPECT_EQ(K_AnnCreateItem(page, type, TRUE, &object), ANN_SUCCESS);
    const AnnRectD rect{x, y, x + 120, y + 80};
    // A ruler gets its place from the two points that the caller sets afterwards.
    if (type != ANNOBJECT_RULER) {
      EXPECT_EQ(K_AnnSetRect(object, &rect), ANN_SUCCESS);
    }
    K_AnnSetText(object, text, 0);
    if (type == ANNOBJECT_TEXT) {
      K_AnnSetFontName(object, L"Courier New", 0);
      K_AnnSetFontSize(object, 16, 0);
    }
    objects.push_back(object);
    return object;
  };
  add(ANNOBJECT_TEXT, L"Before");
  add(ANNOBJECT_STAMP, L"Stamped");
  add(ANNOBJECT_TEXT, L"Between");
  const AnnHandle played = add(ANNOBJECT_STAMP, L"");
  ASSERT_EQ(K_AnnSetMetafile(played, picture, ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
  add(ANNOBJECT_STAMP, L"Again");
  const Points ends{{150, 250}, {330, 250}};
  const AnnHandle ruler = add(ANNOBJECT_RULER, L"");
  ASSERT_EQ(K_AnnSetPoints(ruler, ends.data(), 2), ANN_SUCCESS);
  K_AnnSetShowFlags(ruler, ANN_SHOW_LENGTH | ANN_SHOW_GAUGE, 0);
  add(ANNOBJECT_TEXT, L"After");
  const Points across{{20, 350}, {200, 350}};
  const AnnHandle unlabelled = add(ANNOBJECT_RULER, L"");
  ASSERT_EQ(K_AnnSetPoints(unlabelled, across.data(), 2), ANN_SUCCESS);
  K_AnnSetShowFlags(unlabelled, ANN_SHOW_GAUGE | ANN_SHOW_TICMARKS, 0);
  add(ANNOBJECT_STAMP, L"Last");
  // The host's handle is gone before anything is drawn, so the stamp has to play a picture that it
  // holds itself.
  DeleteEnhMetaFile(picture);
  Draw();
  const std::vector<COLORREF> together = canvas.Pixels();
  EXPECT_GT(canvas.InkCount({10, 100, 130, 180}), 0) << "the picture writes";

  EXPECT_EQ(DrawnOneByOne(objects), together);
}

TEST_F(Pipeline, NewObjectsWithoutGeometryDoNoHarm) {
  for (uint32_t type = 0; type < ANNOBJECT_COUNT; ++type) {
    AnnHandle object = nullptr;
    // The result is ignored on purpose: what matters is that objects with no rectangle or points,
    // of whatever types the call accepts, can be drawn and printed.
    K_AnnCreateItem(page, type, TRUE, &object);
  }
  Draw();
  Print();
  EXPECT_EQ(canvas.InkCount({20, 20, 800, 600}), 0);
}

TEST_F(Pipeline, RefusesBadArguments) {
  const HDC dc = canvas.dc();
  EXPECT_EQ(K_AnnDraw(dc, nullptr, nullptr), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnDraw(nullptr, nullptr, page), ANN_ERR_INVALID_PARAMETER);
  EXPECT_EQ(K_AnnPrint(dc, nullptr, nullptr), ANN_ERR_INVALID_PARAMETER);
  // An empty width, an empty height and a right edge left of the left one are refused. A bottom
  // above the top is not among them, as printing accepts that.
  for (const RECT destination : {RECT{5, 0, 5, 9}, RECT{0, 5, 9, 5}, RECT{9, 0, 0, 9}}) {
    EXPECT_EQ(K_AnnPrint(dc, &destination, page), ANN_ERR_INVALID_PARAMETER);
  }
  const RECT whole = canvas.Bounds();
  // A container without extent gives no scale from the page to the destination.
  EXPECT_EQ(K_AnnPrint(dc, &whole, CreateContainer({0, 0, 0, 0})), ANN_ERR_INVALID_PARAMETER);
}

TEST_F(Pipeline, DrawsBackToFrontAndHidesWholeSubtrees) {
  const AnnHandle back = AddBox(page, ANNOBJECT_RECT);
  Fill(back, kRedInk);
  const AnnHandle group = AddBox(page, ANNOBJECT_CONTAINER, {0, 0, 60, 300});
  // The child is as large as the red box behind it, but its group ends at x = 60. Column 80
  // therefore tells whether the group cuts it.
  Fill(AddBox(group, ANNOBJECT_RECT), kBlueInk);
  Draw();
  EXPECT_EQ(canvas.At(50, 50), kBlueInk);
  EXPECT_EQ(canvas.At(80, 50), kRedInk) << "the screen cuts a child to its container";
  Print({0, 0, 400, 300});
  EXPECT_EQ(canvas.At(80, 50), kBlueInk) << "printing does not";

  // Hiding the group alone has to hide the child, whose own visibility is left as it was.
  K_AnnSetVisible(group, FALSE, 0, nullptr);
  Draw();
  EXPECT_EQ(Count(kBlueInk), 0);
  Print();
  EXPECT_EQ(Count(kBlueInk), 0);
}

TEST_F(Pipeline, OneObjectIsDrawnWithThoseInFrontButPrintedAlone) {
  Fill(AddBox(page, ANNOBJECT_RECT), kRedInk);
  const AnnHandle middle = AddBox(page, ANNOBJECT_RECT);
  Fill(AddBox(page, ANNOBJECT_RECT, {100, 20, 200, 70}), kBlueInk);
  K_AnnDraw(canvas.dc(), nullptr, middle);
  EXPECT_EQ(Count(kRedInk), 0);
  EXPECT_EQ(canvas.At(105, 50), kBlueInk);
  // The blue box in front reaches to 200 but is cut to the bounds of the object that was asked
  // for.
  EXPECT_EQ(canvas.InkBounds().right, 111);

  canvas.Clear();
  const RECT destination{300, 300, 402, 352};
  EXPECT_EQ(K_AnnPrint(canvas.dc(), &destination, middle), ANN_SUCCESS);
  // The destination takes the object's own bounds and not the page's. Its 102 by 52 pixels leave
  // the scale at 1, and the ink begins one pixel inside.
  EXPECT_EQ(canvas.InkBounds(), (RECT{301, 301, 402, 352}));
  EXPECT_EQ(Count(kBlueInk), 0);
}

TEST_F(Pipeline, PrintingIgnoresTheViewTheSelectionAndTheOrderOfTopAndBottom) {
  K_AnnSetSelected(AddBox(page, ANNOBJECT_REDACT), TRUE, 0);
  K_AnnSetSelected(page, TRUE, 0);
  Zoom(0.5);
  K_AnnSetOffsetX(page, -30, 0);
  for (const RECT destination : {RECT{0, 0, 800, 600}, RECT{0, 600, 800, 0}}) {
    Print(destination);
    // The page of 400 by 300 doubles to 800 by 600, so a box from (10, 20) to (110, 70) comes to
    // (20, 40) to (220, 140). Zoom, offset or selection handles would move or widen these bounds.
    EXPECT_EQ(canvas.InkBounds(), (RECT{20, 40, 220, 140}));
    EXPECT_EQ(Count(kInk), 200 * 100);
  }
}

TEST_F(Pipeline, ANameSitsOnTheTopEdgeAndScalesWhenPrinted) {
  Name(AddBox(page, ANNOBJECT_RECT, {250, 200, 350, 250}));
  Draw();
  const int onScreen = Count(kBlueInk);
  EXPECT_GT(onScreen, 100);
  // The ground of the label is blue and its letters are red. All of the blue has to lie above the
  // top edge at 200.
  EXPECT_EQ(canvas.Count(kBlueInk, {249, 170, 330, 199}), onScreen);
  Print();
  // This is the same area at twice the size. Exact doubling would give four times the pixels;
  // three leaves room for a font that does not scale exactly.
  EXPECT_GT(canvas.Count(kBlueInk, {498, 340, 660, 399}), 3 * onScreen);
  EXPECT_GT(Count(kRedInk), 0);
}

TEST_F(Pipeline, ANameLabelHasItsGroundUnlessItIsTransparent) {
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT, {250, 200, 350, 250});
  Name(rect);
  for (const auto& [transparent, ground] : {std::pair{0u, true}, {1u, false}}) {
    const AnnNameOptions options{
        .Size = sizeof options, .Flags = ANN_NAME_BACK_TRANSPARENT, .BackTransparent = transparent};
    ASSERT_EQ(K_AnnSetNameOptions(rect, &options, 0), ANN_SUCCESS);
    Draw();
    // A transparent label loses its blue ground but keeps its red letters.
    EXPECT_EQ(Count(kBlueInk) > 100, ground) << transparent;
    EXPECT_GT(Count(kRedInk), 0) << transparent;
  }
}

TEST_F(Pipeline, SeveralSelectedObjectsShareOneFrameInDesignMode) {
  const AnnHandle first = AddBox(page, ANNOBJECT_RECT);
  const AnnHandle second = AddBox(page, ANNOBJECT_RECT, {200, 100, 300, 200});
  const COLORREF green = RGB(0, 255, 0);
  K_AnnSetSelected(first, TRUE, 0);
  Draw();
  // One handle is at the lower right corner of the box, the other in the middle of its lower edge.
  EXPECT_TRUE(HasHandleAt(110, 70) && HasHandleAt(60, 70));
  EXPECT_EQ(Count(green), 0);

  const AnnUserHandle marker{.ObjectPoint = {50, 40},
                             .FillColor = kBlueInk,
                             .Shape = ANN_HANDLE_CIRCLE | ANN_HANDLE_CROSS,
                             .Flags = ANN_HANDLE_FLAG_POINT | ANN_HANDLE_FLAG_OBJECT_COORDS |
                                      ANN_HANDLE_FLAG_FILL_COLOR | ANN_HANDLE_FLAG_SHAPE};
  ASSERT_EQ(K_AnnAddUserHandle(first, &marker), ANN_SUCCESS);
  K_AnnSetSelected(second, TRUE, 0);
  Draw();
  EXPECT_FALSE(HasHandleAt(110, 70));
  // The shared frame runs from (10, 20) to (300, 200), so it has a corner at (300, 20) and a
  // middle at (10 + 300) / 2 = 155, where neither box has a handle of its own.
  EXPECT_TRUE(HasHandleAt(300, 20) && HasHandleAt(155, 200));
  EXPECT_GT(canvas.Count(green, {120, 20, 290, 21}), 40);
  // The host's own marker stays although the box has given up its handles. The cross inks the
  // centre, the fill is next to it, and three pixels out along the diagonal is already outside the
  // circle.
  EXPECT_EQ(canvas.At(50, 40), kInk);
  EXPECT_EQ(canvas.At(51, 41), kBlueInk);
  EXPECT_EQ(canvas.At(47, 37), kPaper);

  K_AnnSetOptions(nullptr, kOptions & ~ANN_OPTION_MULTISELECT_FRAME);
  Draw();
  EXPECT_TRUE(HasHandleAt(110, 70) && HasHandleAt(200, 100));
  EXPECT_EQ(Count(green), 0);

  K_AnnSetOptions(nullptr, kOptions);
  K_AnnSetUserMode(page, ANN_USER_RUN);
  Draw();
  // Just the two outlines remain: boxes of 100 by 50 and 100 by 100 have perimeters of 300 and 400
  // pixels. Any handle or marker would add to the sum.
  EXPECT_EQ(canvas.InkCount(), 300 + 400);
}

TEST_F(Pipeline, RotationHandlesShowOnASingleSelectedObject) {
  K_AnnSetOptions(nullptr, ANN_OPTIONS_DEFAULT);
  const AnnHandle rect = AddBox(page, ANNOBJECT_RECT, {100, 100, 300, 200});
  // A small square around (200, 150), the middle of the box, where an unfilled rectangle has no
  // ink of its own.
  const RECT center{197, 147, 204, 154};
  const AnnRotateOptions reset{.Size = sizeof reset, .Flags = ANN_ROTATE_RESET};
  ASSERT_EQ(K_AnnSetRotateOptions(rect, &reset, 0), ANN_SUCCESS);
  K_AnnSetSelected(rect, TRUE, 0);
  Draw();
  EXPECT_GT(canvas.InkCount(center), 20);

  K_AnnSetOptions(nullptr, kOptions);
  Draw();
  EXPECT_EQ(canvas.InkCount(center), 0);
}

TEST_F(Pipeline, WhatLiesOutsideTheClipCostsNoGdiCall) {
  const RECT clip{0, 0, 50, 50};
  const AnnHandle line = AddPoints(page, ANNOBJECT_POLYLINE, {{10, 10}, {300, 200}});
  K_AnnSetSelected(line, TRUE, 0);
  const DWORD few = GdiCalls(clip);

  const Points more{{10, 10}, {300, 200}, {310, 200}, {320, 200}, {330, 200}};
  K_AnnSetPoints(line, more.data(), more.size());
  AddBox(page, ANNOBJECT_ELLIPSE, {100, 100, 200, 200});
  // The first segment, which crosses the clip, is the same as before. The added segments, their
  // handles and the ellipse all lie outside and may not add a single record.
  EXPECT_EQ(GdiCalls(clip), few);
  // With the whole canvas as the clip the count does rise, which shows that the equal counts come
  // from the clip.
  EXPECT_GT(GdiCalls(canvas.Bounds()), few);
}

}  // namespace
}  // namespace zkann::test
