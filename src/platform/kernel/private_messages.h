// The messages that the library's own windows send each other. They share one range with the messages that
// the public headers give the host, so all of them are listed here, where the compiler sees that no two of
// them have one number.
#pragma once

#include <windows.h>

#include <algorithm>
#include <array>

#include "zkann/events.h"
#include "zkann/rich_text.h"
#include "zkann/toolbar.h"

namespace zkann {

// Posted to a player's listener, with a PlayerNotification first.
inline constexpr UINT ANN_MSG_PLAYER_NOTIFY = WM_USER + 0x202;
// Posted to a capture's preview window, with a CaptureNotification first.
inline constexpr UINT ANN_MSG_CAPTURE_NOTIFY = WM_USER + 0x203;
// Sent by a property page to the tabbed dialog, with the template of the tab that must show a value again,
// and relayed to that tab.
inline constexpr UINT kPageRefresh = WM_USER + 0x204;
// Posted by the in-place text editor to itself when a menu of its own has closed, to take the mouse back.
inline constexpr UINT kEditorRecapture = WM_USER + 0x205;

namespace private_messages {

inline constexpr std::array kAll{UINT{ANN_MSG_EVENT},     UINT{ANN_MSG_TOOLBAR}, ANN_MSG_PLAYER_NOTIFY,
                                 ANN_MSG_CAPTURE_NOTIFY,  kPageRefresh,          kEditorRecapture,
                                 UINT{ANN_MSG_RICH_CLOSE}};

constexpr bool AllDiffer() {
  std::array sorted = kAll;
  std::ranges::sort(sorted);
  return std::ranges::adjacent_find(sorted) == sorted.end();
}

static_assert(AllDiffer(), "Two of the library's messages have one number.");

}  // namespace private_messages
}  // namespace zkann
