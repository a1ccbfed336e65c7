// Escape in the middle of a drag of several objects, or of a group: nothing moves, nothing stays drawn.
#include <gmock/gmock.h>

#include "support/automation.h"
#include "support/canvas.h"

namespace zkann::test {
namespace {

using ::testing::Each;
using ::testing::Field;

// Starts a drag with the mouse, breaks it off with Escape, and checks that no trace of it is left
// in the rectangles, the window, the capture or the events. InkOnScreen copies the host's window
// to a canvas and counts what is not white. PressMoveEscape does the breaking off, and DragAgain
// then runs a whole drag through K_AnnDefine, which a leftover of the first would disturb.
class EscapedDrag : public AutomationTest {
 protected:
  // Ink that only the feedback can have left: the host paints its window white.
  int InkOnScreen() {
    const HDC dc = GetDC(host.get());
    BitBlt(screen_.dc(), 0, 0, screen_.Bounds().right, screen_.Bounds().bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(host.get(), dc);
    return screen_.InkCount();
  }

  void PressMoveEscape(POINT from, POINT to) {
    Press(from);
    Move(to);
    // Feedback has to show before Escape; otherwise a later count of zero would pass without
    // anything having been erased.
    ASSERT_GT(InkOnScreen(), 0);
    PlaceCursor(to);
    Key(VK_ESCAPE);
  }

  // A drag that the host drives afterwards, whose events tell what is still under way.
  void DragAgain(AnnHandle object) {
    host.Forget();
    POINT from{150, 125}, to{160, 125};
    EXPECT_EQ(K_AnnDefine(object, &from, ANN_DEFINE_BEGIN_MOVE), ANN_SUCCESS);
    EXPECT_EQ(K_AnnDefine(object, &to, ANN_DEFINE_END), ANN_SUCCESS);
  }

  Canvas screen_;
};

TEST_F(EscapedDrag, ASelectionIsLeftWholeAndIdle) {
  const AnnHandle left = AddRect({100, 100, 200, 150});
  const AnnHandle right = AddRect({250, 100, 300, 150});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  host.Forget();
  PressMoveEscape({150, 125}, {180, 160});

  EXPECT_EQ(RectOf(left), (AnnRectD{100, 100, 200, 150}));
  EXPECT_EQ(RectOf(right), (AnnRectD{250, 100, 300, 150}));
  EXPECT_EQ(InkOnScreen(), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  const std::vector<AnnEventRecord> operation = host.EventsOf(ANN_EVENT_MOVE_SELECTED);
  ASSERT_EQ(operation.size(), 1u);
  EXPECT_EQ(operation[0].When, ANN_EVENT_BEFORE);
  POINT anywhere{0, 0};
  for (const AnnHandle member : {left, right}) {
    // Appending and ending are refused when no drag is open, so these errors show that neither the
    // members nor the page still take part in one.
    EXPECT_EQ(K_AnnDefine(member, &anywhere, ANN_DEFINE_APPEND), ANN_ERR_INVALID_PARAMETER);
  }
  EXPECT_EQ(K_AnnDefine(page, &anywhere, ANN_DEFINE_END), ANN_ERR_INVALID_PARAMETER);

  DragAgain(left);
  EXPECT_THAT(host.EventsOf(ANN_EVENT_MOVE), Each(Field(&AnnEventRecord::Busy, 0u)));
  EXPECT_EQ(RectOf(left), (AnnRectD{110, 100, 210, 150}));
}

TEST_F(EscapedDrag, AGroupIsLeftWhereItWas) {
  const AnnHandle member = AddRect({100, 100, 200, 150});
  AddRect({220, 100, 300, 150});
  K_AnnSetSelected(page, TRUE, ANN_FLAG_CHILDREN);
  ASSERT_EQ(K_AnnGroup(page, ANN_FLAG_SELECTED | ANN_FLAG_RECURSE, nullptr), ANN_SUCCESS);
  ASSERT_NE(Get(K_AnnGetContainer, member), page);
  K_AnnSetSelected(page, FALSE, ANN_FLAG_RECURSE);
  PressMoveEscape({150, 125}, {180, 160});
  EXPECT_EQ(RectOf(member), (AnnRectD{100, 100, 200, 150}));
  EXPECT_EQ(InkOnScreen(), 0);

  DragAgain(member);
  EXPECT_EQ(RectOf(member), (AnnRectD{110, 100, 210, 150}));
}

TEST_F(EscapedDrag, WhatTheHostFixesWhileTheDragEndsKeepsItsLook) {
  // At scale 2 the rectangle {50, 50, 100, 75} covers {100, 100, 200, 150} in the window, so the
  // press at (150, 125) lands in its middle.
  K_AnnSetScalarX(page, 2, 0);
  K_AnnSetScalarY(page, 2, 0);
  const AnnRectD shape{120, 20, 140, 30};
  const AnnHandle dragged = AddRect({50, 50, 100, 75});
  const AnnHandle adjusted = AddRect(shape);
  const AnnHandle reference = AddRect(shape);
  bool escaped = false, fixed = false;
  const auto fix = [&] {
    // Does nothing until Escape is on its way, then acts once, in whichever callback comes first.
    // The flag is set before the call, so notices that the call itself raises do not enter again.
    if (!escaped || std::exchange(fixed, true)) return;
    EXPECT_EQ(K_AnnSetFixed(adjusted, TRUE, TRUE, 0), ANN_SUCCESS);
  };
  host.OnEvent = [&](AnnEventRecord&) { fix(); };
  host.OnNotify = [&](uint32_t, LPARAM) { fix(); };
  Press({150, 125});
  Move({180, 160});
  PlaceCursor({180, 160});
  escaped = true;
  Key(VK_ESCAPE);
  host.OnEvent = nullptr;
  host.OnNotify = nullptr;
  ASSERT_TRUE(fixed);

  EXPECT_EQ(RectOf(dragged), (AnnRectD{50, 50, 100, 75}));
  ASSERT_EQ(K_AnnSetFixed(reference, TRUE, TRUE, 0), ANN_SUCCESS);
  // Fixing must change the numbers at this scale, or the comparison of the two rectangles would
  // prove nothing.
  EXPECT_NE(RectOf(reference), shape);
  EXPECT_EQ(RectOf(adjusted), RectOf(reference));
  EXPECT_EQ(Get(K_AnnGetFixed, adjusted), 1u);
}

}  // namespace
}  // namespace zkann::test
