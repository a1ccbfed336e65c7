// Why the automation may drop a status: what the user does with the mouse, the keys, a menu or a page has no
// caller to answer, and what could not be done stays as it was, which the user sees.
#pragma once

namespace zkann {

inline constexpr char kUnansweredEdit[] = "a refused value leaves the object as it was";
inline constexpr char kUnansweredGesture[] = "a refused point leaves the shape as it was";
inline constexpr char kUnansweredCommand[] = "what the command could not do stays as it was";
inline constexpr char kUnansweredPress[] = "the object shows what its activation did";
inline constexpr char kUndoStepOptional[] =
    "without undo, or short of memory, the change still goes ahead, only with no step to take back";

}  // namespace zkann
