// What the user is doing with the mouse, from the press that takes it to the moment that gives it back.
#pragma once

#include <memory>

#include "model/object_fwd.h"
#include "platform/kernel/gdi.h"
#include "platform/kernel/status.h"
#include "zkann/events.h"

namespace zkann {

// A gesture keeps the kind, the object and the tool that it began with, whatever the host changes meanwhile.
class Gesture : Pinned {
 public:
  virtual ~Gesture() = default;

  // Takes the mouse and makes this the automation's gesture, unless the host has deactivated that by now.
  static void Begin(std::shared_ptr<Gesture> gesture);

  // Where Shift puts a point.
  virtual POINT Constrain(POINT point) const { return point; }

  virtual void OnPress(const AnnMouseRecord&) {}
  // Answers whether the move was used up.
  virtual bool OnMove(const AnnMouseRecord& mouse) = 0;
  virtual void OnRelease(POINT point) { End(point); }
  virtual void OnRightPress(POINT) {}

  // Only the first call does anything, though the host may cause more while the gesture is finishing.
  void End(POINT point);
  // Ends it where the mouse last was, when something other than the user's hand takes the mouse, the
  // container or the tool away. The host is told as at a release, but no editor opens and nothing is clicked.
  void Interrupt();

  uint32_t ToolAtPress() const { return tool_; }
  HWND Window() const { return window_; }

  const uint32_t UserMode;
  POINT LastPoint;

 protected:
  // The object is the automation's current one.
  Gesture(AnnObjectRecord& automation, HWND window, POINT point);

  // Frees the capture and the cursor, and forgets Escape. End sees to it if Finish does not.
  void ReleaseMouse() noexcept;
  bool IsCancelled() const;
  bool IsInterrupted() const { return interrupted_; }

  AnnObjectRecord& automation_;
  const HWND window_;
  const ObjectRef object_;
  const uint32_t tool_;

 private:
  virtual void Finish(POINT point) = 0;

  bool ended_ = false;
  bool interrupted_ = false;
  bool holdsMouse_ = false;
};

// Null when there is none. Hold on to it for as long as it is used: it may end in any call to the host.
std::shared_ptr<Gesture> AnnCurrentGesture(const AnnObjectRecord& automation);

// Interrupts the gesture under way, if any. Every way that a gesture can be cut short comes here: the
// container destroyed or hidden, the tool changed, the automation deactivated or destroyed, the window losing
// the mouse, a command from the keyboard.
void AnnEndGesture(AnnObjectRecord& automation);

// WM_CANCELMODE, or WM_CAPTURECHANGED: the mouse has gone elsewhere, or is about to.
void AnnOnMouseTaken(AnnObjectRecord& automation, UINT message, HWND newCapture);

// The tool of a gesture under way is the one that its press meant; another ends it.
Status AnnSetTool(AnnObjectRecord& automation, uint32_t tool);

// To what the window shows of the container, if the automation is set to snap the cursor.
void AnnConfineCursorToWindow(const AnnObjectRecord& automation, HWND window);

}  // namespace zkann
