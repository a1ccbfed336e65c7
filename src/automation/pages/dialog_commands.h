// The context menu's commands that open a property page, a chooser, the capture dialog or the lock dialog.
#pragma once

#include <string>
#include <vector>

#include "automation/command_ids.h"
#include "model/object_fwd.h"

namespace zkann {

// What the tabbed dialog is made of.
struct PropertiesMenu {
  std::wstring Caption;       // The submenu's, with its mnemonic.
  std::vector<int> Commands;  // Its items in order. Those that open no page are passed over.
};

// A page of its own, stand-alone or as a tab of the tabbed dialog.
bool AnnOpensPropertyPage(int command);
bool AnnIsDialogCommand(int command);

// Carries the command out on the automation's target, with the undo snapshot, the events and the
// notifications that go with it. Does nothing for any other command. Any object may be gone afterwards.
void AnnRunDialogCommand(AnnObjectRecord& automation, HWND window, int command, PropertiesMenu menu);

}  // namespace zkann
