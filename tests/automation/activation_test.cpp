// Taking the host's window over and giving it back.
#include <memory>
#include <vector>

#include "support/automation.h"

namespace zkann::test {
namespace {

// A value other than 0 tells the two procedures apart. While an automation is active, WM_SIZE
// comes back as 0, and once the window is free it comes back as 77. WM_APP gives 77 in both
// states, which shows that the message still reaches the host.
constexpr LRESULT kHostAnswer = 77;

// Stands for another library that subclasses the same window.
class LaterSubclass {
 public:
  explicit LaterSubclass(HWND window) : window_(window) {
    // SetWindowLongPtrW returns the procedure that it replaces, and that is the next link for
    // Procedure to call.
    below = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
  }
  // Puts back what the constructor found, whatever is on top by now. An object that subclasses the
  // window after this one must therefore be gone first, which the reverse order of destruction
  // gives in the tests.
  ~LaterSubclass() { SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(below)); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(below, window, message, wParam, lParam);
  }

  // Static because a window procedure gets no instance to read it from. So one LaterSubclass may
  // live at a time: a second on the same window would store Procedure itself here, and the first
  // message would recurse without end.
  static inline WNDPROC below = nullptr;
  HWND window_;
};

// Starts every test with the automation active on the host's window. Send shows who answers a
// message, Property shows which automation is recorded on the window, and HostHasItsWindow checks
// that both the procedure and the property are back as they were.
class Activation : public PageTest {
 protected:
  Activation() {
    // Answers just these two messages; std::nullopt gives no answer of its own for the rest.
    host.OnMessage = [](UINT message, WPARAM, LPARAM) {
      return message == WM_SIZE || message == WM_APP ? std::optional{kHostAnswer} : std::nullopt;
    };
    K_AnnSetWnd(automation, host.get());
    EXPECT_EQ(K_AnnSetActiveState(automation, ANN_ACTIVE), ANN_SUCCESS);
  }

  LRESULT Send(UINT message) { return SendMessageW(host.get(), message, 0, 0); }
  HANDLE Property() { return GetPropW(host.get(), L"ZKANN11NOBJECT"); }
  bool HostHasItsWindow() {
    return GetWindowLongPtrW(host.get(), GWLP_WNDPROC) == hostProcedure && !Property();
  }

  // Member initialisers run before the constructor's body, so this reads the procedure before the
  // activation there replaces it. Read any later, it would make HostHasItsWindow compare with the
  // wrong procedure.
  const LONG_PTR hostProcedure = GetWindowLongPtrW(host.get(), GWLP_WNDPROC);
};

TEST_F(Activation, TakesTheWindowOnceAndGivesItBack) {
  // The fixture has already activated it. A repeat succeeds without taking the window twice, as
  // the single pair of notices at the end shows; the repeated deactivation below is held to the
  // same.
  EXPECT_EQ(K_AnnSetActiveState(automation, ANN_ACTIVE), ANN_SUCCESS);
  EXPECT_EQ(Property(), static_cast<AnnHandle>(automation));
  EXPECT_EQ(Send(WM_SIZE), 0);
  EXPECT_EQ(Send(WM_APP), kHostAnswer);
  EXPECT_EQ(K_AnnSetActiveState(automation, 2), ANN_ERR_INVALID_PARAMETER);
  {
    // With another subclass on top, the automation cannot take its procedure out of the chain, so
    // deactivation is refused and the state stays active. The end of this scope removes the
    // obstacle, and the same call then succeeds.
    const LaterSubclass later{host.get()};
    EXPECT_EQ(K_AnnSetActiveState(automation, ANN_INACTIVE), ANN_ERR_INVALID_PARAMETER);
    EXPECT_EQ(Get(K_AnnGetActiveState, automation), ANN_ACTIVE);
  }
  EXPECT_EQ(K_AnnSetActiveState(automation, ANN_INACTIVE), ANN_SUCCESS);
  EXPECT_EQ(K_AnnSetActiveState(automation, ANN_INACTIVE), ANN_SUCCESS);
  EXPECT_TRUE(HostHasItsWindow());
  EXPECT_EQ(host.Codes(), (std::vector{ANN_NOTIFY_ACTIVATED, ANN_NOTIFY_DEACTIVATED}));
}

TEST_F(Activation, NeedsAWindowThatIsFree) {
  const Owned second = Create(ANNOBJECT_AUTOMATION);
  const Owned windowless = CreateContainer();
  const Owned sameWindow = CreateContainer({0, 0, 9, 9}, host.get());
  // Three ways to have no free window: no container, a container without a window, and a container
  // on the window that the fixture's automation already holds.
  for (const AnnHandle container : Handles{nullptr, windowless, sameWindow}) {
    K_AnnSetAutoContainer(second, container);
    EXPECT_EQ(K_AnnSetActiveState(second, ANN_ACTIVE), ANN_ERR_INVALID_PARAMETER);
  }
  EXPECT_EQ(Property(), static_cast<AnnHandle>(automation));
}

TEST_F(Activation, DestroyingTheAutomationGivesTheWindowBack) {
  // The page goes first, so the automation has to release the window with its container already
  // destroyed.
  K_AnnDestroy(page, 0);
  K_AnnDestroy(automation, 0);
  EXPECT_TRUE(HostHasItsWindow());
}

TEST_F(Activation, HostKeepsItsMessagesWhenTheAutomationDiesUnderAnotherSubclass) {
  {
    const LaterSubclass later{host.get()};
    // The automation dies while its procedure lies beneath the other subclass, where it cannot be
    // unhooked. Messages still pass through that spot and must get to the host.
    K_AnnDestroy(automation, 0);
    EXPECT_EQ(Send(WM_APP), kHostAnswer);

    const Owned successor = Create(ANNOBJECT_AUTOMATION);
    // No K_AnnSetWnd here: the container is enough for the activation to find the window.
    K_AnnSetAutoContainer(successor, page);
    EXPECT_EQ(K_AnnSetActiveState(successor, ANN_ACTIVE), ANN_SUCCESS);
    EXPECT_EQ(Send(WM_SIZE), 0);
    EXPECT_EQ(Send(WM_APP), kHostAnswer);
  }
  // At the closing brace the successor goes first, then the subclass, which puts back the
  // procedure it had found, the one from the dead automation's time. The message is sent before
  // the check, so the window is expected to be the host's own by the time that this message has
  // been handled.
  EXPECT_EQ(Send(WM_APP), kHostAnswer);
  EXPECT_TRUE(HostHasItsWindow());
}

// What lies on top of the automation may change under it; each message still reaches the host's procedure,
// through whatever is on top at the time.
TEST_F(Activation, HostKeepsItsMessagesWhileOtherSubclassesComeAndGo) {
  EXPECT_EQ(Send(WM_APP), kHostAnswer);
  // The second round puts a new subclass on after the first has gone, so the chain above the
  // automation changes four times in all.
  for (int round = 0; round < 2; ++round) {
    const LaterSubclass later{host.get()};
    EXPECT_EQ(Send(WM_APP), kHostAnswer);
    EXPECT_EQ(Send(WM_SIZE), 0);
  }
  EXPECT_EQ(Send(WM_APP), kHostAnswer);
  EXPECT_EQ(K_AnnSetActiveState(automation, ANN_INACTIVE), ANN_SUCCESS);
  EXPECT_TRUE(HostHasItsWindow());
  EXPECT_EQ(Send(WM_APP), kHostAnswer);
}

// More windows than a process usually shows at once, each with its own automation, which alone gets its
// messages, and only until it lets the window go.
TEST_F(Activation, EachOfManyWindowsReachesOnlyItsOwnAutomation) {
  constexpr size_t kWindows = 20;
  std::vector<std::unique_ptr<HostWindow>> windows;
  std::vector<Owned> pages;
  std::vector<Owned> automations;
  for (size_t i = 0; i < kWindows; ++i) {
    windows.push_back(std::make_unique<HostWindow>());
    // Gives every window the same answers as the fixture's host, so 77 from any of them means that
    // its automation did not take the message.
    windows.back()->OnMessage = host.OnMessage;
    pages.push_back(CreateContainer({0, 0, 400, 300}, windows.back()->get()));
    automations.push_back(Create(ANNOBJECT_AUTOMATION));
    K_AnnSetAutoContainer(automations.back(), pages.back());
    K_AnnSetWnd(automations.back(), windows.back()->get());
    ASSERT_EQ(K_AnnSetActiveState(automations.back(), ANN_ACTIVE), ANN_SUCCESS);
  }
  const auto answers = [&] {
    std::vector<LRESULT> answers;
    for (const auto& window : windows) answers.push_back(SendMessageW(window->get(), WM_SIZE, 0, 0));
    return answers;
  };
  EXPECT_EQ(answers(), std::vector<LRESULT>(kWindows, 0));
  std::vector<LRESULT> expected;
  for (size_t i = 0; i < kWindows; ++i) {
    // Splits the windows three ways: 0, 3 and so on up to 18 stay active, 1, 4 and so on are
    // deactivated, and 2, 5 and so on lose their automation. That makes 7, 7 and 6 of the 20, and
    // the mix shows that releasing one window leaves its neighbours alone.
    const bool kept = i % 3 == 0;
    if (i % 3 == 1) K_AnnSetActiveState(automations[i], ANN_INACTIVE);
    if (i % 3 == 2) K_AnnDestroy(automations[i], 0);
    expected.push_back(kept ? 0 : kHostAnswer);
    EXPECT_EQ(GetPropW(windows[i]->get(), L"ZKANN11NOBJECT"),
              kept ? static_cast<AnnHandle>(automations[i]) : nullptr);
  }
  EXPECT_EQ(answers(), expected);
  const Owned successor = Create(ANNOBJECT_AUTOMATION);
  // Window 2 lost its automation in the loop, so it must be free for a new one to take and to give
  // back.
  K_AnnSetAutoContainer(successor, pages[2]);
  K_AnnSetWnd(successor, windows[2]->get());
  EXPECT_EQ(K_AnnSetActiveState(successor, ANN_ACTIVE), ANN_SUCCESS);
  EXPECT_EQ(SendMessageW(windows[2]->get(), WM_SIZE, 0, 0), 0);
  EXPECT_EQ(K_AnnSetActiveState(successor, ANN_INACTIVE), ANN_SUCCESS);
  EXPECT_EQ(SendMessageW(windows[2]->get(), WM_SIZE, 0, 0), kHostAnswer);

  // The procedure stays in the chain under another subclass, and the automation's handle may be given out
  // again at once.
  const LaterSubclass later{windows[0]->get()};
  // Window 0 keeps a leftover procedure under the subclass. If that procedure went by the handle
  // alone, a new automation with the same handle value would get window 0's messages, although it
  // is active on window 1. Hence 77 from window 0 and 0 from window 1.
  K_AnnDestroy(automations[0], 0);
  const Owned reborn = Create(ANNOBJECT_AUTOMATION);
  K_AnnSetAutoContainer(reborn, pages[1]);
  K_AnnSetWnd(reborn, windows[1]->get());
  EXPECT_EQ(K_AnnSetActiveState(reborn, ANN_ACTIVE), ANN_SUCCESS);
  EXPECT_EQ(SendMessageW(windows[0]->get(), WM_SIZE, 0, 0), kHostAnswer);
  EXPECT_EQ(SendMessageW(windows[1]->get(), WM_SIZE, 0, 0), 0);
}

TEST_F(Activation, DestroyingTheWindowDeactivatesFirst) {
  std::vector<uint32_t> codesBeforeDestroy;
  host.OnMessage = [&](UINT message, WPARAM, LPARAM) {
    // Copies the notices at the moment when the host sees WM_DESTROY. Looking at them after
    // DestroyWindow would not show whether the deactivation came before or after that message.
    if (message == WM_DESTROY) codesBeforeDestroy = host.Codes();
    return std::nullopt;
  };
  DestroyWindow(host.get());
  EXPECT_EQ(codesBeforeDestroy, (std::vector{ANN_NOTIFY_ACTIVATED, ANN_NOTIFY_DEACTIVATED}));
  EXPECT_EQ(Get(K_AnnGetActiveState, automation), ANN_INACTIVE);
}

}  // namespace
}  // namespace zkann::test
