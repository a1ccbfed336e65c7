// Editing an object's text in place, in an edit control laid over it in the automation's window.
#pragma once

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

// Whether the in-place editor edits objects of the type; rich text has an editor of its own.
bool AnnEditsTextInPlace(AnnObjectType type);

// Opens an editor for the automation's current object, as a child of the window. False when the object
// cannot be edited here, or its Text item is not permitted.
bool AnnBeginTextEdit(AnnObjectRecord& automation, HWND window);

// For the host: selects the object alone first, and makes it the current object.
Status AnnTextEdit(AnnObjectRecord& object);

// Closes the automation's editors without storing their texts.
void AnnCloseTextEditors(AnnObjectRecord& automation) noexcept;

}  // namespace zkann
