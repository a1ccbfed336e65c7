// A page of 400 by 300 without a window, and a white canvas to draw it on.
#pragma once

#include "support/canvas.h"
#include "support/objects.h"

namespace zkann::test {

// Gives drawing tests a page, a canvas and shorthands for an object's look. A test adds objects to
// the page, styles them, calls Draw or Print and reads the canvas; both clear it first, so the
// pixels come from that one call.
inline constexpr COLORREF kInk = RGB(0, 0, 0);
inline constexpr COLORREF kPaper = RGB(255, 255, 255);
inline constexpr COLORREF kRedInk = RGB(255, 0, 0);
inline constexpr COLORREF kBlueInk = RGB(0, 0, 255);

class DrawingTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kOptions = ANN_OPTIONS_DEFAULT & ~ANN_OPTION_ROTATE_HANDLES;

  // Sets the options before the container is made. As the initialiser of the page it runs for each
  // test, so options that an earlier test changed do not carry over.
  static Owned CreatePage() {
    K_AnnSetOptions(nullptr, kOptions);
    return CreateContainer();
  }

  // Each starts from a clean canvas.
  void Draw(const RECT& clip = {0, 0, 800, 600}) {
    canvas.Clear();
    EXPECT_EQ(K_AnnDraw(canvas.dc(), &clip, page), ANN_SUCCESS);
  }
  void Print(const RECT& destination = {0, 0, 800, 600}) {
    canvas.Clear();
    EXPECT_EQ(K_AnnPrint(canvas.dc(), &destination, page), ANN_SUCCESS);
  }

  void Zoom(double factor) {
    K_AnnSetScalarX(page, factor, 0);
    K_AnnSetScalarY(page, factor, 0);
  }

  static void Fill(AnnHandle object, COLORREF color, uint32_t mode = ANN_FILLMODE_OPAQUE, int alpha = 0) {
    EXPECT_EQ(K_AnnSetBackColor(object, color, 0), ANN_SUCCESS);
    EXPECT_EQ(K_AnnSetFillMode(object, mode, alpha, 0), ANN_SUCCESS);
  }

  static void Stroke(AnnHandle object, uint32_t style, double width = 1) {
    EXPECT_EQ(K_AnnSetLineStyle(object, style, 0), ANN_SUCCESS);
    EXPECT_EQ(K_AnnSetLineWidth(object, width, 0), ANN_SUCCESS);
  }

  // Red on blue.
  static void Name(AnnHandle object, std::wstring text = L"Name") {
    // The text is a parameter by value because this structure takes a pointer to writable
    // characters, which must stay valid until the call returns.
    AnnNameOptions name{.Size = sizeof name,
                        .Flags = ANN_NAME_TEXT | ANN_NAME_FORE_COLOR | ANN_NAME_BACK_COLOR,
                        .Text = text.data(),
                        .ForeColor = kRedInk,
                        .BackColor = kBlueInk};
    EXPECT_EQ(K_AnnSetNameOptions(object, &name, 0), ANN_SUCCESS);
  }

  int Count(COLORREF color) const { return canvas.Count(color, canvas.Bounds()); }

  Owned page = CreatePage();
  Canvas canvas{800, 600};
};

}  // namespace zkann::test
