// A user at the mouse and the keyboard of a window that an automation has taken over.
#pragma once

#include <initializer_list>
#include <vector>

#include "support/objects.h"

namespace zkann::test {

// The page's window is shown and its automation active, with an undo depth of 10. The cursor is not snapped,
// so a press acts where its message says. Nothing has been received yet.
//
// Input is sent straight to the window; what the library posts waits for PumpMessages. `keys` are MK_ flags.
class AutomationTest : public PageTest {
 protected:
  AutomationTest();
  ~AutomationTest() override;

  void UseTool(uint32_t tool);

  void Press(POINT at, WPARAM keys = 0);
  // With the button down from Press to Release.
  void Move(POINT to, WPARAM keys = 0);
  void Release(POINT at, WPARAM keys = 0);
  // Moves there first.
  void Click(POINT at, WPARAM keys = 0);
  void DoubleClick(POINT at);
  void Drag(POINT from, POINT to, WPARAM keys = 0);
  void RightPress(POINT at, WPARAM keys = 0);
  LRESULT SendMouse(UINT message, POINT at, WPARAM keys);

  // Down and up, while the modifiers (VK_SHIFT, VK_CONTROL, VK_MENU) are held, as Windows sends them.
  void Key(UINT key, std::initializer_list<int> modifiers = {});

  // The real cursor, for what asks Windows where it is. The move that this causes is discarded.
  void PlaceCursor(POINT at);

  // Opaque, so that its inside can be hit.
  AnnHandle AddRect(const AnnRectD& rect = {100, 100, 200, 150});
  // The front-most child of the page.
  AnnHandle Newest();
  bool IsSelected(AnnHandle object);
  uint32_t UndoSteps();
  // The host's codes, without those of the mouse and of the drag feedback.
  std::vector<uint32_t> Codes() const;

 private:
  WPARAM button_ = 0;
};

}  // namespace zkann::test
