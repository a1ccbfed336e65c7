// Editing an object's text in place, in an edit control laid over it in the automation's window.
#pragma once

#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

// Whether the in-place editor edits objects of the type; rich text has an editor of its own.
bool AnnEditsTextInPlace(AnnObjectType type);

// The in-place editor's types and rich text, whose editor is a window of its own.
bool AnnHasTextEditor(AnnObjectType type);

// Opens an editor for the automation's current object: in place, as a child of the window, or rich text's
// own. False when the object has no editor, or its Text item is not permitted.
bool AnnBeginTextEdit(AnnObjectRecord& automation, HWND window);

// For the host: selects the object alone first, and makes it the current object.
Status AnnTextEdit(AnnObjectRecord& object);

// Closes the automation's editors without storing their texts.
void AnnCloseTextEditors(AnnObjectRecord& automation) noexcept;

}  // namespace zkann
