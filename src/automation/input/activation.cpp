// The automation's window procedure, and the switch that puts it on the host's window.
#include "automation/input/activation.h"

#include "automation/commands/context_menu.h"
#include "automation/commands/dispatcher.h"
#include "automation/defaults.h"
#include "automation/editors/text_editor.h"
#include "automation/gesture.h"
#include "automation/input/cursors.h"
#include "automation/input/keyboard.h"
#include "automation/input/mouse.h"
#include "automation/subclass.h"
#include "automation/target.h"
#include "media/audio.h"
#include "model/events.h"

namespace zkann {
namespace {

// The notification goes to the automation's own window, which need not be its container's.
void AnnounceState(AnnObjectRecord& automation, uint32_t state) {
  if (std::exchange(automation.ActiveState, state) == state) return;
  AnnNotifyWindow(automation.Window, state == ANN_ACTIVE ? ANN_NOTIFY_ACTIVATED : ANN_NOTIFY_DEACTIVATED,
                  automation.Handle);
}

void Deactivate(AnnObjectRecord& automation) {
  Ignore(Guarded([&] { AnnEndGesture(automation); }),
         "an automation that is switched off has no caller to tell that its gesture could not end");
  AnnCloseTextEditors(automation);
  AnnUnsubclassWindow(automation);
  AnnounceState(automation, ANN_INACTIVE);
}

void OnDestroy(AnnObjectRecord& automation, const WindowMessage& message) {
  Deactivate(automation);
  message.PassOn();
}

void OnMouseTaken(AnnObjectRecord& automation, const WindowMessage& message) {
  AnnOnMouseTaken(automation, message.Id, reinterpret_cast<HWND>(message.LParam));
  message.PassOn();
}

void OnScroll(AnnObjectRecord& automation, const WindowMessage& message) {
  automation.Automation().XorFeedbackValid = false;
  message.PassOn();
}

// The container's notifications reach the host through here, so that a new object has the defaults first.
LRESULT OnEvent(AnnObjectRecord& automation, const WindowMessage& message) {
  AnnObjectRecord* inserted = FindObject(reinterpret_cast<AnnHandle>(message.LParam));
  if (message.WParam == ANN_NOTIFY_INSERTED && automation.Automation().Creating && inserted) {
    Ignore(AnnApplyAutoDefaults(automation, *inserted), kDefaultsStopAtNothing);
  }
  return message.PassOn();
}

// Every end of a sound (played out, superseded, aborted, failed) switches its object off.
LRESULT OnSoundEnded(AnnObjectRecord& automation, const WindowMessage& message) {
  AnnObjectRecord* container = AnnContainerOf(automation);
  if (!container || !container->IsContainer()) return 0;
  AnnOnSoundEnded(*container, message.LParam);
  return message.PassOn();
}

LRESULT Dispatch(AnnObjectRecord& automation, const WindowMessage& message) {
  switch (message.Id) {
    case WM_DESTROY: OnDestroy(automation, message); break;
    case WM_HSCROLL:
    case WM_VSCROLL: OnScroll(automation, message); break;
    case WM_MOUSEMOVE: AnnAutoMouseMove(automation, message); break;
    case WM_LBUTTONDOWN: AnnAutoLButtonDown(automation, message, false); break;
    case WM_LBUTTONDBLCLK: AnnAutoLButtonDown(automation, message, true); break;
    case WM_LBUTTONUP: AnnAutoLButtonUp(automation, message); break;
    case WM_RBUTTONDOWN: AnnAutoRButtonDown(automation, message); break;
    // With Alt held a key comes as a system key; those that are not shortcuts go on to the host as they came.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: AnnAutoKeyDown(automation, message); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: AnnAutoKeyUp(automation, message); break;
    case WM_SYSCHAR: AnnAutoSysChar(automation, message); break;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED: OnMouseTaken(automation, message); break;
    case WM_SETCURSOR: return AnnAutomationSetCursor(automation, message);
    case MM_MCINOTIFY: return OnSoundEnded(automation, message);
    case ANN_MSG_EVENT: return OnEvent(automation, message);
    case WM_COMMAND: AnnAutoCommand(automation, message); break;
    case WM_CONTEXTMENU: AnnAutoContextMenu(automation, message); break;
    // The automation's own menu is not the host's to set up.
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
      if (!AnnOpenContextMenu(automation)) message.PassOn();
      break;
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_RBUTTONUP: message.PassOn(); break;
    default: return message.PassOn();
  }
  return 0;
}

LRESULT CALLBACK AnnAutoWndProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
  return EnterLibrary(LRESULT{0}, [&] {
    const WindowMessage message{window, id, wParam, lParam};
    AnnObjectRecord* automation = AnnAutomationOfWindow(window);
    return automation ? Dispatch(*automation, message) : AnnHandleWithoutAutomation(AnnAutoWndProc, message);
  });
}

Status Activate(AnnObjectRecord& automation) {
  const Status status = AnnSubclassWindow(automation, AnnEventWindow(automation), AnnAutoWndProc);
  if (!Failed(status)) AnnounceState(automation, ANN_ACTIVE);
  return status;
}

}  // namespace

Status AnnSetAutoActiveState(AnnObjectRecord& automation, uint32_t state) {
  if (state == automation.ActiveState) return ANN_SUCCESS;
  if (state == ANN_ACTIVE) return Activate(automation);
  if (state != ANN_INACTIVE || !AnnCanUnsubclass(automation)) return ANN_ERR_INVALID_PARAMETER;
  Deactivate(automation);
  return ANN_SUCCESS;
}

}  // namespace zkann
