// Figures that reach millions of pixels past the canvas, or have pens as wide: what a damaged file brings.
// Each drew for seconds to minutes in GDI before it was cut down to what can be seen.
#include <chrono>

#include "draw/drawing_fixture.h"

namespace zkann::test {
namespace {

// Far above what the cut figures take, even in the checked build, and far below what they took uncut.
constexpr auto kPatience = std::chrono::seconds(3);

class FarFigures : public DrawingTest {
 protected:
  // Draws onto the canvas and prints into the part of it; each within the time.
  void DrawInTime() {
    const auto start = std::chrono::steady_clock::now();
    Draw();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPatience) << "drawing";
    const auto printing = std::chrono::steady_clock::now();
    EXPECT_EQ(K_AnnPrint(canvas.dc(), &kPart, page), ANN_SUCCESS);
    EXPECT_LT(std::chrono::steady_clock::now() - printing, kPatience) << "printing";
    canvas.Clear();
    Draw();
  }

  // A box from its first two points.
  AnnHandle Add(AnnObjectType type, const Points& points) {
    if (type != ANNOBJECT_RECT && type != ANNOBJECT_ELLIPSE) return AddPoints(page, type, points);
    return AddBox(page, type, {points[0].x, points[0].y, points[1].x, points[1].y});
  }

  static constexpr RECT kPart{200, 150, 400, 300};
};

TEST_F(FarFigures, FarLinesDrawWhatCanBeSeenInAMoment) {
  struct Case {
    const char* What;
    AnnObjectType Type;
    Points Corners;
    double Width;
    RECT Inked;  // Some of it; empty when nothing may be.
  };
  const Case cases[] = {
      {"pen millions of pixels wide", ANNOBJECT_LINE, {{40, 50}, {160, 120}}, 2e9, {389, 289, 392, 292}},
      {"pen wider than a page",
       ANNOBJECT_FREEHAND,
       {{40, 50}, {160, 120}, {220, 40}, {60, 140}},
       1.7e7,
       {4, 294, 7, 297}},
      {"wide outline of an ellipse millions of pixels across",
       ANNOBJECT_ELLIPSE,
       {{-4e6, 100}, {4e6, 8e6}},
       3,
       {195, 96, 205, 105}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.What);
    const Owned figure{Add(each.Type, each.Corners)};
    Stroke(figure, ANN_LINESTYLE_SOLID, each.Width);
    DrawInTime();
    if (IsRectEmpty(&each.Inked)) {
      EXPECT_EQ(canvas.InkCount(), 0);
    } else {
      EXPECT_GT(canvas.InkCount(each.Inked), 0);
    }
  }
}

TEST_F(FarFigures, FarFillsDrawWhatCanBeSeenInAMoment) {
  struct Case {
    const char* What;
    AnnObjectType Type;
    Points Corners;
    POINT Filled;
  };
  const Case cases[] = {
      {"ellipse millions of pixels across", ANNOBJECT_ELLIPSE, {{-4e6, 100}, {4e6, 8e6}}, {200, 290}},
      {"closed curve far off",
       ANNOBJECT_CURVECLOSED,
       {{200, 100}, {2e8 + 200, 2e8}, {200 - 2e8, 2e8}},
       {200, 250}},
      {"polygon with corners far off", ANNOBJECT_POLYGON, {{-2e8, 100}, {2e8, 100}, {200, 2e8}}, {200, 250}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.What);
    const Owned figure{Add(each.Type, each.Corners)};
    Fill(figure, kRedInk);
    DrawInTime();
    EXPECT_EQ(canvas.At(each.Filled.x, each.Filled.y), kRedInk);
    EXPECT_EQ(canvas.At(200, 50), kPaper);
  }
}

// Where it lies on the page is beyond 32 bits on the device.
TEST_F(FarFigures, PageStretchedBeyond32BitsPrintsInAMoment) {
  AddBox(page, ANNOBJECT_RECT);
  K_AnnSetScalarX(page, 1e20, 0);
  DrawInTime();
  EXPECT_EQ(canvas.InkCount(), 0);
}

// Its ticks are many, and each was drawn with the full width of the pen.
TEST_F(FarFigures, RulerWithAWidePenDrawsInAMoment) {
  const Owned ruler{AddPoints(page, ANNOBJECT_POLYRULER, {{40, 40}, {65535, 160}})};
  Stroke(ruler, ANN_LINESTYLE_SOLID, 1.7e7);
  DrawInTime();
  EXPECT_EQ(canvas.At(200, 150), kInk);
}

// A hand-made picture played millions of pixels wide: Windows took its outline for minutes, or faulted.
TEST_F(FarFigures, AHugePictureShowsItsVisiblePartInAMoment) {
  constexpr COLORREF kFill = RGB(200, 30, 40);
  const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
  const HBRUSH brush = CreateSolidBrush(kFill);
  SelectObject(recorder, pen);
  SelectObject(recorder, brush);
  Ellipse(recorder, 0, 0, 100, 80);
  Rectangle(recorder, 10, 10, 90, 70);
  const HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
  DeleteObject(pen);
  DeleteObject(brush);
  for (const double side : {4e6, 1e5}) {
    SCOPED_TRACE(side);
    const Owned hotspot{AddBox(page, ANNOBJECT_HOTSPOT, {-side / 2, -side / 2, side / 2, side / 2})};
    ASSERT_EQ(K_AnnSetMetafile(hotspot, metafile, ANN_METAFILE_PRIMARY, 0), ANN_SUCCESS);
    DrawInTime();
    // The middle of the picture, inside its filled rectangle, covers the canvas.
    EXPECT_EQ(canvas.At(200, 150), kFill);
  }
  DeleteEnhMetaFile(metafile);
}

}  // namespace
}  // namespace zkann::test
