/* Editing an object's text in place, over the image. */
#ifndef ZKANN_TEXT_EDIT_H
#define ZKANN_TEXT_EDIT_H

#include "types.h"

/* Opens an edit control over a note, text, pushpin or text pointer in the window of an active automation,
 * with the whole text selected. An object that is not selected becomes the only selected one, and the host
 * is posted ANN_NOTIFY_SELECTION_CHANGED. Enter stores the text (Ctrl+Enter with
 * ANN_AUTOOPTION_ENTER_NEWLINE), as do a click outside and the loss of the focus; Escape throws it away. A
 * stored text takes an undo step and is announced by ANN_NOTIFY_OBJECT_CHANGED and ANN_NOTIFY_CHANGED; no
 * property event is sent. ANN_ERR_INVALID_PARAMETER for another type, or when the editor cannot open (the
 * Text menu item is not permitted, say); ANN_ERR_NO_AUTOMATION when no automation is active on the object's
 * window. */
ZKANN_API int ZKANN_CALL K_AnnTextEdit(AnnHandle handle);

#endif
