// The automation's context menu, built afresh for the selection each time the user asks for one.
#pragma once

#include "automation/pages/dialog_commands.h"
#include "automation/subclass.h"

namespace zkann {

// WM_CONTEXTMENU from the keyboard has no point of its own, and says so in either coordinate.
inline bool AnnIsKeyboardMenuPoint(POINT point) { return point.x == 0xFFFF || point.y == 0xFFFF; }

// Builds, lets the host add its items, and tracks the menu at the client point. The chosen command arrives
// later as WM_COMMAND. False when the automation's menus are disabled: the caller then passes the message
// on. Any object may be gone afterwards.
bool AnnShowContextMenu(AnnObjectRecord& automation, POINT point, const WindowMessage& message);

// Null when no menu is open. While one is, WM_COMMAND carries its commands.
HMENU AnnOpenContextMenu(const AnnObjectRecord& automation);
void AnnCloseContextMenu(AnnObjectRecord& automation);

// Where, in client coordinates, the last menu was asked for.
POINT AnnLastMenuPoint(const AnnObjectRecord& automation);
// What the hit test finds there; null for nothing.
AnnObjectRecord* AnnGetObjectAtAutoPoint(AnnObjectRecord& automation);
// The properties submenu of the last menu built.
const PropertiesMenu& AnnLastPropertiesMenu(const AnnObjectRecord& automation);

}  // namespace zkann
