// A mouse message as the automation acts on it: decoded from the message once, then changed only by the
// host's answer to its notification and by the Shift constraint.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zkann {

struct MouseInput {
  POINT Point;       // In the window's client coordinates.
  uint32_t Keys;     // MK_ flags.
  bool DoubleClick;  // The press of a WM_LBUTTONDBLCLK.
};

// What a handler did with a message: used it up, or left it for the window's own procedure too.
enum class Input { Used, Passed };

}  // namespace zkann
